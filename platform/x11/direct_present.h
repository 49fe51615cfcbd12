// Frames put into the X window straight from the back buffers. Each back buffer lives in memory
// shared with the X server; at a present the frame thread itself asks the server, on a connection
// of its own, to copy it into the window, so the frame is neither copied by the game nor handed
// to the main thread. This works where the window shows the picture one to one (windowed, the
// client the size of the frame) through the window's own surface; everywhere else, and where the
// X server cannot share memory with the game, the port shows frames its own way.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

namespace x11 {

class DirectPresenter {
public:
    struct Image;  // a back buffer in shared memory
    struct Rect {
        int x = 0, y = 0, width = 0, height = 0;
    };

    // `serverShowsWindows`: the program's windows are on the X server that DISPLAY names (false:
    // frames never go this way).
    explicit DirectPresenter(bool serverShowsWindows = true) : serverShowsWindows_(serverShowsWindows) {}
    DirectPresenter(const DirectPresenter&) = delete;
    DirectPresenter& operator=(const DirectPresenter&) = delete;
    ~DirectPresenter();

    // Frame thread: a zeroed back buffer of width x height in memory shared with the X server, or
    // null where there is none (no X, a remote display, no shared memory).
    Image* createImage(int width, int height);
    void destroyImage(Image* image);
    static std::uint32_t* pixels(Image* image);
    // Frame thread, before drawing into the image: returns once the server has read it.
    void waitUntilRead(Image* image);
    // Frame thread: puts the image into the window; false when frames cannot go that way now
    // (the last image is then forgotten: the frame goes through the main thread).
    bool put(Image* image);

    // Main thread. Frames go straight to the X window `window` while its client is width x height
    // (enabled false, or window 0: not at all). On turning off, the server has done every put
    // before this returns.
    void setTarget(unsigned long window, bool enabled, int width, int height);
    // True while frames of the target's size go straight to the window.
    bool active() const;
    // Puts the last image again with white rectangles over it (the expose of a window, the
    // notice's background), clipped to the target's size; false when no image has been put since the target was set.
    bool repaint(const std::vector<Rect>& whites);
    // The last image put, for the main thread's own copy when it takes over (null for none);
    // its pixels stay as they are until the frame thread draws into that buffer again.
    const std::uint32_t* lastPixels(int& width, int& height) const;

private:
    bool connect();  // with the mutex held
    void takeInReplies();
    void putLocked(Image* image);  // with the mutex held

    mutable std::mutex mutex_;
    void* display_ = nullptr;  // Display*, the presenter's own connection
    bool serverShowsWindows_ = true;
    bool triedConnect_ = false;
    unsigned long targetWindow_ = 0;  // the target's X window
    unsigned long candidate_ = 0;     // its X window where images can be put into it
    unsigned long window_ = 0;        // the X window frames go to, 0 for none
    void* gc_ = nullptr;              // GC for it
    void* visual_ = nullptr;          // Visual* of the back buffers' layout on the connection
    int width_ = 0;
    int height_ = 0;
    Image* last_ = nullptr;
    std::vector<Image*> images_;
};

}  // namespace x11
