// The window-manager test for message boxes.
#include "platform/sdl/message_box.h"

#include <SDL.h>

#include <cstring>

#include "platform/x11/display_queries.h"

namespace sdl {

bool desktopShowsMessageBoxes() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0) {
        return driver != nullptr;
    }
    return x11::windowManagerRuns();
}

}  // namespace sdl
