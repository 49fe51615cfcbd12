// The quit request, through the window port.
#include "core/quit_request.h"

#include "platform/platform.h"

platform::WindowHandle quitWindow = nullptr;

void quitGame() {
    platform::windows().postMessage(quitWindow, platform::wm::close, 0, 0);
}
