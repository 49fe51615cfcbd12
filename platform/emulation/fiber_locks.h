// The thread port's locks for fibers of a FiberScheduler: re-entrant, handed over in the order the
// fibers began to wait (a fiber that has ended is passed over), and waited for by blocking the
// fiber, so that another runs meanwhile.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "platform/emulation/fiber_scheduler.h"
#include "platform/emulation/handles.h"
#include "platform/window_types.h"

namespace emulation {

class FiberLocks {
public:
    explicit FiberLocks(FiberScheduler& scheduler) : scheduler_(scheduler) {}

    platform::LockHandle create() {
        locks_.push_back(std::make_unique<Lock>());
        return handleFromIndex<platform::LockHandle>(locks_.size() - 1);
    }

    // Takes the lock for the current fiber, waiting while another holds it; `afterWait` runs each
    // time the fiber wakes without the lock (it may throw to end the wait).
    template <typename AfterWait>
    void enter(platform::LockHandle handle, AfterWait afterWait) {
        Lock& lock = lockOf(handle);
        const int self = scheduler_.current();
        if (lock.owner == self) {
            ++lock.depth;
            return;
        }
        if (lock.owner < 0) {
            lock.owner = self;
            lock.depth = 1;
            return;
        }
        lock.waiters.push_back(self);
        // leave hands the lock over before waking the waiter.
        while (lock.owner != self) {
            scheduler_.block();
            afterWait();
        }
    }
    void enter(platform::LockHandle handle) {
        enter(handle, [] {});
    }

    // Lets go of one level of the current fiber's hold; the last one hands the lock to the first
    // waiter that has not ended. Nothing when the fiber does not hold it.
    void leave(platform::LockHandle handle);

private:
    struct Lock {
        int owner = -1;  // the fiber holding it, -1 for none
        int depth = 0;
        std::deque<int> waiters;
    };

    Lock& lockOf(platform::LockHandle handle) { return *locks_[indexFromHandle(handle)]; }

    FiberScheduler& scheduler_;
    std::vector<std::unique_ptr<Lock>> locks_;
};

}  // namespace emulation
