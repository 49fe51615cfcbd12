// The frame handed from the frame thread to the main thread, which shows it in the game's window.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace sdl {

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

}  // namespace sdl
