// The one observer of the native game's run.
#include "platform/sdl/frame_observer.h"

#include <atomic>

namespace sdl {

namespace {
std::atomic<FrameObserver*> installed{nullptr};
}

FrameObserver* frameObserver() {
    return installed.load(std::memory_order_acquire);
}

void setFrameObserver(FrameObserver* observer) {
    installed.store(observer, std::memory_order_release);
}

}  // namespace sdl
