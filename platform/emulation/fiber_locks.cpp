// The hand-over of a fiber lock.
#include "platform/emulation/fiber_locks.h"

namespace emulation {

void FiberLocks::leave(platform::LockHandle handle) {
    Lock& lock = lockOf(handle);
    if (lock.owner != scheduler_.current() || --lock.depth > 0) {
        return;
    }
    lock.owner = -1;
    while (!lock.waiters.empty()) {
        const int next = lock.waiters.front();
        lock.waiters.pop_front();
        if (!scheduler_.finished(next)) {
            lock.owner = next;
            lock.depth = 1;
            scheduler_.wake(next);
            break;
        }
    }
}

}  // namespace emulation
