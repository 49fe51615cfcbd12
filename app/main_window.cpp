// The main window's handler: creation, destruction, moves, activation, the client-size
// correction and the mode-switch request.
#include "app/app.h"
#include "app/keyboard.h"
#include "app/video_modes.h"
#include "core/event_log.h"
#include "core/key_state.h"
#include "platform/platform.h"

namespace {

// Page-locks (after a restore) or page-unlocks (after a minimize) the two back buffers.
void setBackBufferPageLock(App& app, bool locked) {
    for (int index = 2; index >= 1; --index) {
        platform::Surface* surface = app.surfaces[index];
        if (surface == nullptr) {
            continue;
        }
        if (locked) {
            if (const platform::Result r = surface->pageLock(0)) {
                logRuntimeError(r, "couldn't lock backbuffer's pages");
            }
        } else if (const platform::Result r = surface->pageUnlock(0)) {
            logRuntimeError(r, "couldn't unlock backbuffer's pages");
        }
    }
}

void onActivate(App& app, platform::WParam wParam) {
    platform::WindowPort& windows = platform::windows();
    const std::uint32_t active = platform::lowWord(wParam);
    const std::uint32_t minimized = platform::highWord(wParam);
    if (app.fullScreen != 0) {
        if (active == 0) {
            if (app.minimized == 0) {
                windows.showCursor(true);
            }
        } else if (minimized == 0) {
            windows.showCursor(false);
        }
    }
    if (minimized != app.minimized) {
        setBackBufferPageLock(app, minimized == 0);
        app.minimized = minimized;
    }
}

// When the window is shown its outer size is width x height; growing it by the border and caption
// it has makes the client area width x height.
void onWindowPosChanging(App& app, platform::WindowHandle window, platform::LParam lParam) {
    platform::WindowPort& windows = platform::windows();
    platform::WindowPos pos = windows.readWindowPos(lParam);
    if ((pos.flags & platform::swp::showWindow) == 0) {
        return;
    }
    const platform::Rect client = windows.clientRect(window);
    pos.cx = 2 * app.width - client.right;
    pos.cy = 2 * app.height - client.bottom;
    pos.flags &= ~platform::swp::noSize;
    windows.writeWindowPos(lParam, pos);
}

}  // namespace

void App::handleMessage(platform::WindowHandle windowHandle, std::uint32_t message, platform::WParam wParam,
                        platform::LParam lParam) {
    platform::WindowPort& windows = platform::windows();
    switch (message) {
    case platform::wm::create:
        setUpKeyboard(*this);
        createDisplay(*this);
        applyVideoMode(*this);
        break;
    case platform::wm::destroy:
        windows.postQuitMessage(0);
        break;
    case platform::wm::move:
        if (fullScreen == 0) {
            const platform::Rect rect = windows.windowRect(windowHandle);
            x = rect.left;
            y = rect.top;
        }
        break;
    case platform::wm::activate:
        onActivate(*this, wParam);
        break;
    case platform::wm::windowPosChanging:
        onWindowPosChanging(*this, windowHandle, lParam);
        break;
    case platform::wm::user:
        toggleVideoMode(*this);
        break;
    default:
        break;
    }
}
