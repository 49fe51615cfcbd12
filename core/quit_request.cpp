// The quit request, through the window port.
#include "core/quit_request.h"

#include "core/core_state.h"
#include "platform/platform.h"

void quitGame() {
    platform::windows().postMessage(coreState().quitWindow, platform::wm::close, 0, 0);
}
