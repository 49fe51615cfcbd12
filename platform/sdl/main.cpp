// gameapp and gameapp-early on Linux: the game on SDL's video, audio and keyboard. The early
// build is this file compiled with GAMEAPP_EARLY_BUILD.
#include <SDL.h>

#include <cstdio>

#include "app/app.h"
#include "app/game_build.h"
#include "platform/platform.h"
#include "platform/sdl/devices.h"
#include "platform/sdl/sdl_host.h"

int main(int, char**) {
    // Closing from the terminal (Ctrl+C) or the desktop arrives as a request to close the window.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "gameapp: cannot open a display: %s\n", SDL_GetError());
        return 1;
    }
    // Without a display SDL falls back to drawing into memory; the player would see nothing.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (SDL_getenv("SDL_VIDEODRIVER") == nullptr && driver != nullptr &&
        (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
        std::fprintf(stderr, "gameapp: cannot open a display (DISPLAY=%s, WAYLAND_DISPLAY=%s)\n",
                     SDL_getenv("DISPLAY") != nullptr ? SDL_getenv("DISPLAY") : "",
                     SDL_getenv("WAYLAND_DISPLAY") != nullptr ? SDL_getenv("WAYLAND_DISPLAY") : "");
        SDL_Quit();
        return 1;
    }
    int exitCode = 0;
    {
        sdl::SdlHost host;
        sdl::SdlDirectDrawLibrary directDraw(host);
        sdl::SdlDirectInputLibrary directInput(host);
        sdl::SdlDirectSoundLibrary directSound(host);
        platform::install(platform::Platform{.process = &host,
                                             .threads = &host,
                                             .windows = &host.windows(),
                                             .notice = &host,
                                             .crashReports = &host,
                                             .directDraw = &directDraw,
                                             .directInput = &directInput,
                                             .directSound = &directSound});
#ifdef GAMEAPP_EARLY_BUILD
        gameBuild = GameBuild::early;
#else
        gameBuild = GameBuild::standard;
#endif
        exitCode = processEntry();
    }
    SDL_Quit();
    return exitCode;
}
