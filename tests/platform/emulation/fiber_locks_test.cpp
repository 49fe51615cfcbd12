// The fibers' lock: re-entrant, handed over in the order the fibers began to wait, past fibers
// that ended while they waited, and a wait that the caller's check ends.
#include <gtest/gtest.h>

#include <string>

#include "platform/emulation/fiber_locks.h"

namespace {

using emulation::FiberLocks;
using emulation::FiberScheduler;

constexpr std::uint64_t kMillisecond = 1'000'000;

struct FiberLocksTest : ::testing::Test {
    FiberScheduler scheduler;
    FiberLocks locks{scheduler};
    std::string order;  // who took the lock, one letter each

    // A fiber that takes the lock, notes its letter, holds the lock a millisecond and lets go.
    int spawnTaker(platform::LockHandle lock, char name) {
        return scheduler.spawn([this, lock, name] {
            locks.enter(lock);
            order += name;
            scheduler.sleep(kMillisecond);
            locks.leave(lock);
        });
    }
};

TEST_F(FiberLocksTest, TheLockGoesToTheWaitersInTheOrderTheyCameAndPastOnesThatEnded) {
    scheduler.runMain([&] {
        const platform::LockHandle lock = locks.create();
        locks.enter(lock);
        spawnTaker(lock, 'a');
        const int stopped = spawnTaker(lock, 'b');
        spawnTaker(lock, 'c');
        scheduler.sleep(kMillisecond);  // all three wait for the lock now
        ASSERT_TRUE(scheduler.stop(stopped));
        locks.leave(lock);
        scheduler.sleep(10 * kMillisecond);
        locks.enter(lock);  // free again: taken at once
        order += 'm';
        locks.leave(lock);
    });
    EXPECT_EQ(order, "acm");
}

TEST_F(FiberLocksTest, TheOwnerEntersAgainAndOnlyItsLastLeaveHandsTheLockOn) {
    scheduler.runMain([&] {
        const platform::LockHandle lock = locks.create();
        const platform::LockHandle other = locks.create();
        locks.enter(lock);
        locks.enter(lock);
        locks.enter(other);  // a second lock is a lock of its own
        spawnTaker(lock, 'a');
        scheduler.sleep(kMillisecond);
        locks.leave(lock);
        scheduler.sleep(kMillisecond);
        order += 'm';  // still held once
        locks.leave(lock);
        scheduler.sleep(kMillisecond);
        locks.leave(other);
    });
    EXPECT_EQ(order, "ma");
}

TEST_F(FiberLocksTest, ALeaveByAFiberThatDoesNotHoldTheLockChangesNothing) {
    scheduler.runMain([&] {
        const platform::LockHandle lock = locks.create();
        locks.enter(lock);
        scheduler.spawn([&] { locks.leave(lock); });
        spawnTaker(lock, 'a');
        scheduler.sleep(kMillisecond);
        order += 'm';
        locks.leave(lock);
        scheduler.sleep(kMillisecond);
    });
    EXPECT_EQ(order, "ma");
}

TEST_F(FiberLocksTest, TheCheckAfterEachWakeCanEndTheWait) {
    bool ended = false;
    scheduler.runMain([&] {
        const platform::LockHandle lock = locks.create();
        locks.enter(lock);
        const int waiter = scheduler.spawn([&] {
            try {
                locks.enter(lock, [] { throw std::string("given up"); });
            } catch (const std::string&) {
                ended = true;
            }
        });
        scheduler.sleep(kMillisecond);
        scheduler.wake(waiter);  // woken without the lock
        scheduler.sleep(kMillisecond);
        locks.leave(lock);
    });
    EXPECT_TRUE(ended);
}

}  // namespace
