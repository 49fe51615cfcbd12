// The main thread's event wait: a wake from another thread, before or during the wait, ends it at
// once and only once; input on the watched descriptor ends it; otherwise it lasts its limit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/posix/event_wait.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

Clock::duration timedWait(posix::EventWait& wait, int descriptor, std::chrono::milliseconds limit) {
    const Clock::time_point start = Clock::now();
    wait.wait(descriptor, limit);
    return Clock::now() - start;
}

TEST(EventWait, AWakeEndsTheWaitOnceWhetherItComesBeforeOrDuring) {
    posix::EventWait wait;
    ASSERT_TRUE(wait.usable());
    wait.wake();
    wait.wake();  // two wakes before one wait are one
    EXPECT_LT(timedWait(wait, -1, 5000ms), 1000ms);
    EXPECT_GE(timedWait(wait, -1, 50ms), 45ms);  // consumed: the next wait lasts its limit

    std::thread waker([&] {
        std::this_thread::sleep_for(20ms);
        wait.wake();
    });
    EXPECT_LT(timedWait(wait, -1, 5000ms), 1000ms);
    waker.join();
}

TEST(EventWait, InputOnTheConnectionEndsTheWait) {
    posix::EventWait wait;
    int ends[2] = {-1, -1};
    ASSERT_EQ(pipe(ends), 0);
    EXPECT_GE(timedWait(wait, ends[0], 30ms), 25ms);
    ASSERT_EQ(write(ends[1], "x", 1), 1);
    EXPECT_LT(timedWait(wait, ends[0], 5000ms), 1000ms);
    close(ends[0]);
    close(ends[1]);
}

}  // namespace
