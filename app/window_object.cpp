// Window creation and the one window procedure that serves both of the game's windows.
#include "app/window_object.h"

#include "platform/platform.h"

platform::WindowHandle createWindow(WindowObject& object, std::uint32_t exStyle, std::uint32_t style,
                                    platform::WindowHandle parent) {
    platform::Host& host = platform::host();
    // Registered again for every window; only the first registration succeeds, and that is fine.
    host.registerWindowClass(windowProc);
    return host.createWindow(exStyle, "KP5$wnd", object.title, style, object.x, object.y, object.width,
                             object.height, parent, &object);
}

std::intptr_t windowProc(platform::WindowHandle window, std::uint32_t message, platform::WParam wParam,
                         platform::LParam lParam) {
    platform::Host& host = platform::host();
    if (message == platform::wm::ncCreate) {
        auto* object = static_cast<WindowObject*>(host.creationData(lParam));
        object->window = window;
        host.setWindowUserData(window, object);
    } else if (auto* object = static_cast<WindowObject*>(host.windowUserData(window))) {
        object->handleMessage(window, message, wParam, lParam);
    }
    return host.defaultWindowProcedure(window, message, wParam, lParam);
}
