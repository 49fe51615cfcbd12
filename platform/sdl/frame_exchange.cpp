// The frame hand-over from the frame thread to the main thread.
#include "platform/sdl/frame_exchange.h"

#include <algorithm>
#include <cstring>

namespace sdl {

FrameExchange::WhiteArea FrameExchange::WhiteArea::clippedTo(int pictureWidth, int pictureHeight) const {
    const int left = std::clamp(x, 0, pictureWidth);
    const int top = std::clamp(y, 0, pictureHeight);
    const int right = std::clamp(x + width, 0, pictureWidth);
    const int bottom = std::clamp(y + height, 0, pictureHeight);
    return WhiteArea{left, top, right - left, bottom - top};
}

bool FrameExchange::request() {
    return !requested_.exchange(true, std::memory_order_relaxed);
}

bool FrameExchange::offer(const void* owner, const std::uint32_t* pixels, std::int32_t framePitch, int frameWidth,
                          int frameHeight) {
    {
        const std::lock_guard<std::mutex> guard(mutex);
        owner_ = owner;
        waiting_ = pixels;
        pitch = framePitch;
        width = frameWidth;
        height = frameHeight;
        whiteAreas.clear();
    }
    return request();
}

void FrameExchange::reclaim(const void* owner) {
    const std::lock_guard<std::mutex> guard(mutex);
    if (waiting_ == nullptr || owner_ != owner) {
        return;
    }
    copy_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(waiting_) +
                                                                 static_cast<std::ptrdiff_t>(y) * pitch);
        std::memcpy(copy_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width), row,
                    static_cast<std::size_t>(width) * 4);
    }
    owner_ = nullptr;
    waiting_ = copy_.data();
    pitch = width * 4;
}

bool FrameExchange::fillWhite(int x, int y, int fillWidth, int fillHeight) {
    {
        const std::lock_guard<std::mutex> guard(mutex);
        whiteAreas.push_back(WhiteArea{x, y, fillWidth, fillHeight});
    }
    return request();
}

bool FrameExchange::dropWaiting() {
    bool tell = false;
    {
        const std::lock_guard<std::mutex> guard(mutex);
        owner_ = nullptr;
        waiting_ = nullptr;
        tell = !whiteAreas.empty();
        whiteAreas.clear();
    }
    return tell && request();
}

const std::uint32_t* FrameExchange::takeWaiting() {
    const std::uint32_t* pixels = waiting_;
    owner_ = nullptr;
    waiting_ = nullptr;
    return pixels;
}

}  // namespace sdl
