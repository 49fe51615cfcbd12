// The game's real window.
#include "platform/sdl/screen.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdio>

#include "platform/sdl/frame_path.h"
#include "platform/x11/display_queries.h"

namespace sdl {

Screen::Screen() = default;

Screen::~Screen() {
    destroy();
}

std::uint32_t Screen::windowId() const {
    return window_ != nullptr ? SDL_GetWindowID(window_) : 0;
}

bool Screen::create(const char* title, int x, int y, int width, int height) {
    window_ = SDL_CreateWindow(title, x, y, width * scale_, height * scale_, SDL_WINDOW_SHOWN);
    if (window_ == nullptr) {
        std::fprintf(stderr, "sdl: cannot create the window: %s\n", SDL_GetError());
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    path_ = chooseFramePath(*this, presenter_);
    if (path_ == nullptr) {
        std::fprintf(stderr, "sdl: cannot create a renderer: %s\n", SDL_GetError());
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    SDL_SysWMinfo system{};
    SDL_VERSION(&system.version);
    if (SDL_GetWindowWMInfo(window_, &system) == SDL_TRUE && system.subsystem == SDL_SYSWM_X11) {
        connectionFd_ = x11::connectionNumber(system.info.x11.display);
    }
    redraw();
    return true;
}

void Screen::destroy() {
    path_.reset();
    connectionFd_ = -1;
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    fullScreen_ = false;
}

void Screen::show() {
    if (window_ != nullptr) {
        SDL_ShowWindow(window_);
        SDL_RaiseWindow(window_);
    }
}

void Screen::hide() {
    if (window_ != nullptr) {
        SDL_HideWindow(window_);
    }
}

void Screen::place(int x, int y, int width, int height) {
    if (window_ == nullptr || fullScreen_ || exclusive_) {
        return;
    }
    int oldX = 0;
    int oldY = 0;
    int oldWidth = 0;
    int oldHeight = 0;
    SDL_GetWindowPosition(window_, &oldX, &oldY);
    SDL_GetWindowSize(window_, &oldWidth, &oldHeight);
    if (oldWidth != width * scale_ || oldHeight != height * scale_) {
        SDL_SetWindowSize(window_, width * scale_, height * scale_);
    }
    if (oldX != x || oldY != y) {
        SDL_SetWindowPosition(window_, x, y);
    }
}

DisplayMode Screen::desktopMode() const {
    int display = window_ != nullptr ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (display < 0) {
        display = 0;
    }
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(display, &mode) != 0) {
        return {};
    }
    return DisplayMode{mode.w, mode.h, mode.refresh_rate};
}

bool Screen::enterFullScreen(int width, int height, DisplayMode& mode) {
    if (window_ == nullptr) {
        return false;
    }
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0) {
        display = 0;
    }
    const DisplayMode desktop = desktopMode();
    path_->enteringFullScreen();  // the picture is scaled and placed in full screen
    // The display's own mode of that size, at the desktop's refresh rate where it has one.
    SDL_DisplayMode chosen{};
    bool found = false;
    for (int i = 0; i < SDL_GetNumDisplayModes(display); ++i) {
        SDL_DisplayMode candidate{};
        if (SDL_GetDisplayMode(display, i, &candidate) != 0 || candidate.w != width || candidate.h != height ||
            SDL_BITSPERPIXEL(candidate.format) < 24) {
            continue;
        }
        if (!found || candidate.refresh_rate == desktop.refreshRate) {
            chosen = candidate;
            found = true;
        }
    }
    if (found && (desktop.width != width || desktop.height != height)) {
        if (SDL_SetWindowDisplayMode(window_, &chosen) == 0 &&
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) == 0) {
            fullScreen_ = true;
            mode = DisplayMode{chosen.w, chosen.h, chosen.refresh_rate};
            redraw();
            return true;
        }
        std::fprintf(stderr, "sdl: no %dx%d mode, full screen at the desktop's size: %s\n", width, height,
                     SDL_GetError());
    }
    if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        std::fprintf(stderr, "sdl: cannot go full screen: %s\n", SDL_GetError());
        return false;
    }
    fullScreen_ = true;
    mode = desktop;
    redraw();
    return true;
}

void Screen::leaveFullScreen() {
    if (window_ != nullptr && fullScreen_) {
        SDL_SetWindowFullscreen(window_, 0);
        fullScreen_ = false;
        redraw();
    }
}

void Screen::present(FrameExchange& frames) {
    if (path_ != nullptr) {
        path_->present(frames);
    }
}

void Screen::redraw() {
    if (path_ != nullptr) {
        path_->redraw();
    }
}

}  // namespace sdl
