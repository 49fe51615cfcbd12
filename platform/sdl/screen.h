// The game's real window: the SDL window, windowed or full-screen, and the way the presented
// frames get into it (frame_path.h).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/sdl/frame_exchange.h"

struct SDL_Window;

namespace x11 {
class DirectPresenter;
}

namespace sdl {

class FramePath;

struct DisplayMode {
    int width = 0;
    int height = 0;
    int refreshRate = 0;  // 0: unknown
};

// Used on the main thread only.
class Screen {
public:
    Screen();
    ~Screen();

    bool exists() const { return window_ != nullptr; }
    SDL_Window* window() const { return window_; }
    std::uint32_t windowId() const;
    // The descriptor of the X connection the window's events come on; -1 without a window or X.
    int connectionFd() const { return connectionFd_; }

    // The windowed window is scale times the client area the game gives it, the picture scaled
    // by that whole factor (1 to 4; set before create).
    void setScale(int scale) { scale_ = scale; }
    int scale() const { return scale_; }
    // Frames that may go straight into the window through `presenter` (set before create).
    void setPresenter(x11::DirectPresenter* presenter) { presenter_ = presenter; }

    // Creates the window shown, with a client area of width x height at (x, y). False on failure
    // (the reason is on standard error).
    bool create(const char* title, int x, int y, int width, int height);
    void destroy();
    void show();
    void hide();
    // Puts the windowed window at (x, y) with a client area of width x height; nothing while the
    // display is held exclusively (on the way into full screen, in it and on the way out), where
    // the window keeps the place the desktop gave it.
    void place(int x, int y, int width, int height);
    void setExclusive(bool exclusive) { exclusive_ = exclusive; }

    // Full screen at width x height where the display has that mode, otherwise at the desktop's
    // size with the picture scaled by a whole factor and centred on black. The mode in force is
    // given back; false when the window cannot go full-screen.
    bool enterFullScreen(int width, int height, DisplayMode& mode);
    void leaveFullScreen();
    bool fullScreen() const { return fullScreen_; }

    // The mode of the desktop the window is on (the first display before there is a window).
    DisplayMode desktopMode() const;

    // Shows the frame waiting in the exchange, or shows the last one again.
    void present(FrameExchange& frames);
    void redraw();

private:
    SDL_Window* window_ = nullptr;
    int connectionFd_ = -1;
    std::unique_ptr<FramePath> path_;  // chosen when the window is made
    bool fullScreen_ = false;
    bool exclusive_ = false;
    int scale_ = 1;
    x11::DirectPresenter* presenter_ = nullptr;
};

}  // namespace sdl
