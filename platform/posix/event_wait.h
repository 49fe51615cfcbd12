// The main thread's wait for X input and for wakes from the game's threads (a frame to show, a
// message posted, a call handed over), without SDL's wake-up, which sends an X event through the
// X server for every wake.
#pragma once

#include <chrono>

namespace posix {

class EventWait {
public:
    EventWait();
    ~EventWait();
    EventWait(const EventWait&) = delete;
    EventWait& operator=(const EventWait&) = delete;

    // False where the wait cannot be built (no eventfd): the caller keeps SDL's own wait.
    bool usable() const { return wakeFd_ >= 0; }

    // Any thread: ends the current or the next wait.
    void wake();

    // Waits until the X connection `connectionFd` has input, a wake comes or `limit` has passed;
    // a pending wake is consumed.
    void wait(int connectionFd, std::chrono::milliseconds limit);

private:
    int wakeFd_ = -1;
};

}  // namespace posix
