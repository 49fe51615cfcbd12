// The game's real window: the SDL window, its renderer and the texture the presented frames go
// through, windowed or full-screen; and the frame handed from the frame thread to it.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace sdl {

class DirectPresenter;

struct DisplayMode {
    int width = 0;
    int height = 0;
    int refreshRate = 0;  // 0: unknown
};

// The last frame presented, from any thread, for the main thread to show. The frame is not
// copied on the way: the exchange borrows the back buffer's pixels, which the frame thread leaves
// alone until it locks that buffer again (with two back buffers, a pass later), and the main
// thread reads them straight into its texture. Only a buffer that is about to be written or freed
// while its frame still waits is copied first.
class FrameExchange {
public:
    struct WhiteArea {
        int x = 0, y = 0, width = 0, height = 0;
        // The part of it within a picture of width x height.
        WhiteArea clippedTo(int pictureWidth, int pictureHeight) const;
    };

    // Lends a frame of `owner`'s; true when the main thread must be told that a frame waits.
    bool offer(const void* owner, const std::uint32_t* pixels, std::int32_t pitch, int width, int height);
    // The owner's pixels are about to change or go: a frame of its that still waits is copied.
    void reclaim(const void* owner);
    // Fills a rectangle of the picture white until the next frame (the notice's background); true as for offer.
    bool fillWhite(int x, int y, int width, int height);
    // A frame went straight to the window: one still waiting is dropped, and the white areas go
    // with it; true when the main thread must be told (it shows white areas).
    bool dropWaiting();
    // The main thread takes the news that a frame waits.
    void clearRequest() { requested_.store(false, std::memory_order_relaxed); }

    // Main thread, with the mutex held: the waiting frame (null when there is none), and marks it shown.
    const std::uint32_t* takeWaiting();

    std::mutex mutex;  // guards the fields below and the reading of the waiting frame's pixels
    std::int32_t pitch = 0;
    int width = 0;
    int height = 0;
    std::vector<WhiteArea> whiteAreas;  // over the picture, until the next frame

private:
    bool request();
    std::atomic<bool> requested_{false};
    const void* owner_ = nullptr;             // whose pixels wait, null for none or the copy
    const std::uint32_t* waiting_ = nullptr;  // the frame not yet shown
    std::vector<std::uint32_t> copy_;         // a reclaimed frame
};

// Used on the main thread only.
class Screen {
public:
    ~Screen();

    bool exists() const { return window_ != nullptr; }
    SDL_Window* window() const { return window_; }
    std::uint32_t windowId() const;
    // The descriptor of the X connection the window's events come on; -1 without a window or X.
    int connectionFd() const { return connectionFd_; }

    // The windowed window is scale times the client area the game gives it, the picture scaled
    // by that whole factor (1 to 4; set before create).
    void setScale(int scale) { scale_ = scale; }
    // Frames that may go straight into the window through `presenter` (set before create).
    void setPresenter(DirectPresenter* presenter) { presenter_ = presenter; }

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
    SDL_Surface* windowSurface();
    void drawIntoWindowSurface(const std::uint32_t* pixels, std::int32_t pitch);
    void showWindowSurface();
    // Lets frames go straight into the window while it shows them one to one through its own
    // surface, windowed; otherwise takes the last such frame into that surface.
    void syncDirect(bool allowed = true);

    SDL_Window* window_ = nullptr;
    int connectionFd_ = -1;
    // Without a graphics card the picture goes into the window's own surface, without a renderer.
    bool windowSurface_ = false;
    SDL_Surface* surface_ = nullptr;  // the surface last seen, and its size
    int surfaceWidth_ = 0;
    int surfaceHeight_ = 0;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    bool fullScreen_ = false;
    bool exclusive_ = false;
    int scale_ = 1;
    DirectPresenter* presenter_ = nullptr;
    std::vector<FrameExchange::WhiteArea> whiteAreas_;  // drawn over the texture
};

}  // namespace sdl
