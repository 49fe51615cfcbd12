// The cooperative scheduler of the simulated machine.
#include "platform/sim/scheduler.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

namespace sim {

Scheduler::Scheduler() { threads_.push_back(std::make_unique<Thread>()); }

Scheduler::~Scheduler() {
    for (auto& thread : threads_) {
        if (thread->osThread.joinable()) {
            thread->osThread.join();
        }
    }
}

void Scheduler::runMain(const Body& body) {
    {
        std::lock_guard lock(mutex_);
        threads_[0]->state = State::running;
        running_ = 0;
    }
    try {
        body();
    } catch (const ThreadStopped&) {
        // the process was ended from another thread
    }
    for (int id = 1; id < static_cast<int>(threads_.size()); ++id) {
        stop(id);
    }
    for (auto& thread : threads_) {
        if (thread->osThread.joinable()) {
            thread->osThread.join();
        }
    }
}

int Scheduler::spawn(Body body) {
    std::lock_guard lock(mutex_);
    const int id = static_cast<int>(threads_.size());
    auto thread = std::make_unique<Thread>();
    thread->state = State::ready;
    thread->wakeAt = now_;
    thread->order = nextOrder_++;
    Thread* raw = thread.get();
    threads_.push_back(std::move(thread));
    raw->osThread = std::thread([this, id, body = std::move(body)] { threadMain(id, body); });
    return id;
}

void Scheduler::threadMain(int self, const Body& body) {
    Thread* me = nullptr;
    {
        std::lock_guard lock(mutex_);
        me = threads_[self].get();
    }
    me->turn.acquire();
    bool stopped = false;
    {
        std::lock_guard lock(mutex_);
        stopped = me->stopRequested;
    }
    if (!stopped) {
        try {
            body();
        } catch (const ThreadStopped&) {
            // stopped from outside
        }
    }
    std::unique_lock lock(mutex_);
    Thread& thread = *threads_[self];
    thread.state = State::finished;
    const int stopper = thread.stopper;
    Thread& next = giveTurn(stopper >= 0 ? stopper : pickNext());
    lock.unlock();
    next.turn.release();
}

Scheduler::Thread& Scheduler::giveTurn(int next) {
    if (next < 0) {
        std::fprintf(stderr, "gamesim: every simulated thread waits for another; the run cannot go on\n");
        std::abort();
    }
    Thread& thread = *threads_[next];
    thread.state = State::running;
    running_ = next;
    return thread;
}

void Scheduler::switchTo(std::unique_lock<std::mutex>& lock, int self, int next) {
    Thread& me = *threads_[self];
    Thread& other = giveTurn(next);
    if (&other == &me) {
        return;
    }
    // Both objects outlive the switch (threads are never removed); the lock is not held while
    // this thread waits, since the next one takes it.
    lock.unlock();
    other.turn.release();
    me.turn.acquire();
    lock.lock();
}

int Scheduler::pickNext() {
    int best = -1;
    for (int id = 0; id < static_cast<int>(threads_.size()); ++id) {
        const Thread& thread = *threads_[id];
        if (thread.state != State::ready && thread.state != State::sleeping) {
            continue;
        }
        if (best < 0 || thread.wakeAt < threads_[best]->wakeAt ||
            (thread.wakeAt == threads_[best]->wakeAt && thread.order < threads_[best]->order)) {
            best = id;
        }
    }
    if (best >= 0 && threads_[best]->wakeAt > now_) {
        now_ = threads_[best]->wakeAt;
    }
    return best;
}

// Hands the turn to the next thread and waits for this thread's next turn.
void Scheduler::switchAway(std::unique_lock<std::mutex>& lock, int self) {
    switchTo(lock, self, pickNext());
    if (threads_[self]->stopRequested) {
        throw ThreadStopped{};
    }
}

void Scheduler::sleep(std::uint64_t nanoseconds) {
    std::unique_lock lock(mutex_);
    const int self = running_;
    Thread& thread = *threads_[self];
    thread.state = State::sleeping;
    thread.wakeAt = now_ + (nanoseconds == 0 ? kYieldCost : nanoseconds);
    thread.order = nextOrder_++;
    switchAway(lock, self);
}

void Scheduler::block() {
    std::unique_lock lock(mutex_);
    const int self = running_;
    threads_[self]->state = State::blocked;
    switchAway(lock, self);
}

void Scheduler::wake(int thread) {
    std::lock_guard lock(mutex_);
    Thread& target = *threads_[thread];
    if (target.state == State::blocked) {
        target.state = State::ready;
        target.wakeAt = now_;
        target.order = nextOrder_++;
    }
}

bool Scheduler::isBlocked(int thread) const {
    std::lock_guard lock(mutex_);
    return threads_[thread]->state == State::blocked;
}

bool Scheduler::finished(int thread) const {
    std::lock_guard lock(mutex_);
    return threads_[thread]->state == State::finished;
}

bool Scheduler::stop(int thread) {
    std::unique_lock lock(mutex_);
    const int self = running_;
    if (thread == self || thread < 0 || thread >= static_cast<int>(threads_.size())) {
        return false;
    }
    Thread& target = *threads_[thread];
    if (target.state == State::finished) {
        return false;
    }
    // The target unwinds at once; the turn then comes straight back to the caller.
    target.stopRequested = true;
    target.stopper = self;
    threads_[self]->state = State::ready;
    switchTo(lock, self, thread);
    return true;
}

}  // namespace sim
