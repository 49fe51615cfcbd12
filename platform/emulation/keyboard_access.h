// The foreground access of an emulated keyboard device: it is acquired once its data format is set
// and while the game's window is in front, and it ends when the window leaves the front (the next
// state read finds out), when it is given up, or when the device is lost. Any thread.
#pragma once

#include <atomic>

#include "platform/emulation/result_codes.h"

namespace emulation {

class KeyboardAccess {
public:
    void formatSet() { formatSet_.store(true); }

    platform::Result acquire(bool windowInFront) {
        if (!formatSet_.load()) {
            return code::invalidParams;
        }
        if (!windowInFront) {
            return code::otherAppHasPriority;
        }
        acquired_.store(true);
        return platform::kOk;
    }

    // Given up, or lost with the device.
    void unacquire() { acquired_.store(false); }

    // Before a state read: whether the device still has the access.
    bool stillAcquired(bool windowInFront) {
        if (!windowInFront) {
            acquired_.store(false);  // foreground access ends when the window leaves the front
        }
        return acquired_.load();
    }

private:
    std::atomic<bool> formatSet_{false};
    std::atomic<bool> acquired_{false};
};

}  // namespace emulation
