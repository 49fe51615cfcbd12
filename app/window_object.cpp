// Window creation and the one window procedure that serves both of the game's windows.
#include "app/window_object.h"

#include "platform/platform.h"

platform::WindowHandle createWindow(WindowObject& object, std::uint32_t exStyle, std::uint32_t style,
                                    platform::WindowHandle parent) {
    platform::WindowPort& windows = platform::windows();
    // Registered again for every window; only the first registration succeeds, and that is fine.
    windows.registerWindowClass(windowProc);
    return windows.createWindow(exStyle, "KP5$wnd", object.title, style, object.x, object.y, object.width,
                                object.height, parent, &object);
}

std::intptr_t windowProc(platform::WindowHandle window, std::uint32_t message, platform::WParam wParam,
                         platform::LParam lParam) {
    platform::WindowPort& windows = platform::windows();
    if (message == platform::wm::ncCreate) {
        auto* object = static_cast<WindowObject*>(windows.creationData(lParam));
        object->window = window;
        windows.setWindowUserData(window, object);
    } else if (auto* object = static_cast<WindowObject*>(windows.windowUserData(window))) {
        object->handleMessage(window, message, wParam, lParam);
    }
    return windows.defaultWindowProcedure(window, message, wParam, lParam);
}
