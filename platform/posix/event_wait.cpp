// The main thread's wait on the X connection and an eventfd that the game's threads write to.
#include "platform/posix/event_wait.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace posix {

EventWait::EventWait() : wakeFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

EventWait::~EventWait() {
    if (wakeFd_ >= 0) {
        close(wakeFd_);
    }
}

void EventWait::wake() {
    const std::uint64_t one = 1;
    // A full counter (never reached) still leaves the descriptor readable: the wake is not lost.
    while (write(wakeFd_, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

void EventWait::wait(int connectionFd, std::chrono::milliseconds limit) {
    pollfd descriptors[2] = {{wakeFd_, POLLIN, 0}, {connectionFd, POLLIN, 0}};
    const int ready = poll(descriptors, connectionFd >= 0 ? 2 : 1, static_cast<int>(limit.count()));
    if (ready > 0 && (descriptors[0].revents & POLLIN) != 0) {
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t taken = read(wakeFd_, &count, sizeof count);
    }
}

}  // namespace posix
