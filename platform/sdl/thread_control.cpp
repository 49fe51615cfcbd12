// Started threads, cooperative stops, interruptible waits, the lock and main-thread calls.
#include "platform/sdl/thread_control.h"

#include <algorithm>

#include "platform/posix/system_calls.h"

namespace sdl {

namespace {

// The record of the thread running this code: its index in the control's table and its stop flag.
thread_local int currentIndex = -1;
thread_local const std::atomic<bool>* currentStopFlag = nullptr;

template <typename Handle>
Handle handleFromIndex(int index) {
    return reinterpret_cast<Handle>(static_cast<std::uintptr_t>(index + 1));
}

template <typename Handle>
int indexFromHandle(Handle handle) {
    return static_cast<int>(reinterpret_cast<std::uintptr_t>(handle)) - 1;
}

// How often a waiting main thread looks for handed-over calls even without a notification.
constexpr std::chrono::milliseconds kMainThreadPoll{10};

}  // namespace

ThreadControl::ThreadControl() {
    threads_.push_back(std::make_unique<ThreadRecord>());
    currentIndex = 0;
    currentStopFlag = nullptr;  // the main thread is never stopped
}

ThreadControl::~ThreadControl() {
    // Threads still running at the end of the process are asked to stop and left to end with it.
    std::vector<std::thread> running;
    {
        const std::lock_guard<std::mutex> guard(mutex_);
        for (std::size_t i = 1; i < threads_.size(); ++i) {
            threads_[i]->stopRequested.store(true, std::memory_order_relaxed);
            threads_[i]->asleep.notify_all();
            if (threads_[i]->thread.joinable()) {
                running.push_back(std::move(threads_[i]->thread));
            }
        }
        changed_.notify_all();
    }
    for (std::thread& thread : running) {
        thread.detach();
    }
}

int ThreadControl::selfIndex() const {
    return currentIndex;
}

bool ThreadControl::onMainThread() const {
    return currentIndex == 0;
}

platform::ThreadHandle ThreadControl::self() {
    return currentIndex < 0 ? nullptr : handleFromIndex<platform::ThreadHandle>(currentIndex);
}

platform::ThreadHandle ThreadControl::mainThread() {
    return handleFromIndex<platform::ThreadHandle>(0);
}

void ThreadControl::setName(platform::ThreadHandle thread, const char* name) {
    const std::lock_guard<std::mutex> guard(mutex_);
    const int index = indexFromHandle(thread);
    if (index > 0 && index < static_cast<int>(threads_.size()) &&
        threads_[static_cast<std::size_t>(index)]->thread.joinable()) {
        posix::nameThread(threads_[static_cast<std::size_t>(index)]->thread.native_handle(), name);
    }
}

void ThreadControl::checkpoint() {
    if (currentStopFlag != nullptr && currentStopFlag->load(std::memory_order_relaxed)) {
        throw ThreadStopped{};
    }
}

void ThreadControl::throwIfStopped(int self) const {
    if (self > 0 && threads_[static_cast<std::size_t>(self)]->stopRequested.load(std::memory_order_relaxed)) {
        throw ThreadStopped{};
    }
}

platform::ThreadHandle ThreadControl::start(platform::ThreadRoutine routine, void* argument) {
    const std::lock_guard<std::mutex> guard(mutex_);
    const int index = static_cast<int>(threads_.size());
    threads_.push_back(std::make_unique<ThreadRecord>());
    threads_.back()->thread = std::thread([this, index, routine, argument] { run(index, routine, argument); });
    return handleFromIndex<platform::ThreadHandle>(index);
}

void ThreadControl::run(int index, platform::ThreadRoutine routine, void* argument) {
    {
        const std::lock_guard<std::mutex> guard(mutex_);
        currentIndex = index;
        currentStopFlag = &threads_[static_cast<std::size_t>(index)]->stopRequested;
    }
    try {
        routine(argument);
    } catch (const ThreadStopped&) {
        // The stop has unwound the thread; nothing of its loop runs any more.
    }
    const std::lock_guard<std::mutex> guard(mutex_);
    threads_[static_cast<std::size_t>(index)]->finished = true;
    // A lock the thread held when it was stopped is free again.
    for (LockRecord& lock : locks_) {
        if (lock.owner == index) {
            lock.owner = -1;
            lock.depth = 0;
        }
    }
    changed_.notify_all();
}

void ThreadControl::sleep(std::uint32_t milliseconds) {
    checkpoint();
    const int self = selfIndex();
    if (self > 0) {
        std::unique_lock<std::mutex> guard(mutex_);
        ThreadRecord& record = *threads_[static_cast<std::size_t>(self)];
        if (record.expectingWake) {
            record.expectingWake = false;
            const Clock::time_point deadline =
                Clock::now() + std::max<Clock::duration>(record.wakeLimit, std::chrono::milliseconds(milliseconds));
            while (!record.woken && Clock::now() < deadline) {
                throwIfStopped(self);
                record.asleep.wait_until(guard, deadline);
            }
            throwIfStopped(self);
            return;
        }
    }
    if (milliseconds == 0) {
        std::this_thread::yield();
        return;
    }
    sleepUntil(pacing_.sleepEnd(ThreadControl::self(), Clock::now(), std::chrono::milliseconds(milliseconds)));
}

void ThreadControl::sleepUntil(Clock::time_point deadline) {
    const int self = selfIndex();
    std::unique_lock<std::mutex> guard(mutex_);
    for (;;) {
        if (self == 0) {
            serveLocked(guard);
        } else if (self > 0) {
            throwIfStopped(self);
        }
        const Clock::time_point now = Clock::now();
        if (now >= deadline) {
            return;
        }
        if (self == 0) {
            changed_.wait_until(guard, std::min(deadline, now + kMainThreadPoll));
        } else if (self > 0) {
            // Only a stop ends a started thread's sleep early.
            threads_[static_cast<std::size_t>(self)]->asleep.wait_until(guard, deadline);
        } else {
            changed_.wait_until(guard, deadline);
        }
    }
}

void ThreadControl::expectWake(Clock::duration limit) {
    const int self = selfIndex();
    if (self <= 0) {
        return;
    }
    const std::lock_guard<std::mutex> guard(mutex_);
    ThreadRecord& record = *threads_[static_cast<std::size_t>(self)];
    record.expectingWake = true;
    record.woken = false;
    record.wakeLimit = limit;
}

void ThreadControl::cancelWake() {
    const int self = selfIndex();
    if (self <= 0) {
        return;
    }
    const std::lock_guard<std::mutex> guard(mutex_);
    threads_[static_cast<std::size_t>(self)]->expectingWake = false;
}

void ThreadControl::wake(platform::ThreadHandle thread) {
    const int target = indexFromHandle(thread);
    const std::lock_guard<std::mutex> guard(mutex_);
    if (target <= 0 || target >= static_cast<int>(threads_.size())) {
        return;
    }
    ThreadRecord& record = *threads_[static_cast<std::size_t>(target)];
    record.woken = true;
    record.asleep.notify_all();
}

bool ThreadControl::stop(platform::ThreadHandle thread, std::optional<Clock::duration> limit) {
    const int self = selfIndex();
    const int target = indexFromHandle(thread);
    std::unique_lock<std::mutex> guard(mutex_);
    if (target <= 0 || target >= static_cast<int>(threads_.size()) || target == self) {
        return false;
    }
    ThreadRecord& record = *threads_[static_cast<std::size_t>(target)];
    record.stopRequested.store(true, std::memory_order_relaxed);
    record.asleep.notify_all();
    changed_.notify_all();
    const Clock::time_point giveUp = limit ? Clock::now() + *limit : Clock::time_point::max();
    while (!record.finished) {
        if (self == 0) {
            serveLocked(guard);
            if (record.finished) {
                break;
            }
        }
        if (Clock::now() >= giveUp) {
            return false;
        }
        changed_.wait_until(guard, std::min(giveUp, Clock::now() + kMainThreadPoll));
    }
    std::thread ended = std::move(record.thread);
    guard.unlock();
    if (ended.joinable()) {
        ended.join();
    }
    return true;
}

platform::LockHandle ThreadControl::createLock() {
    const std::lock_guard<std::mutex> guard(mutex_);
    locks_.push_back(LockRecord{});
    return handleFromIndex<platform::LockHandle>(static_cast<int>(locks_.size()) - 1);
}

void ThreadControl::enterLock(platform::LockHandle handle) {
    checkpoint();
    const int self = selfIndex();
    std::unique_lock<std::mutex> guard(mutex_);
    const auto index = static_cast<std::size_t>(indexFromHandle(handle));
    for (;;) {
        LockRecord& lock = locks_[index];
        if (lock.owner == -1 || lock.owner == self) {
            lock.owner = self;
            ++lock.depth;
            return;
        }
        if (self == 0) {
            // The main thread goes on serving handed-over calls while it waits, so that a thread
            // holding the lock never waits for it.
            serveLocked(guard);
            changed_.wait_for(guard, kMainThreadPoll);
        } else {
            throwIfStopped(self);
            changed_.wait(guard);
        }
    }
}

void ThreadControl::leaveLock(platform::LockHandle handle) {
    const std::lock_guard<std::mutex> guard(mutex_);
    LockRecord& lock = locks_[static_cast<std::size_t>(indexFromHandle(handle))];
    if (lock.owner != selfIndex() || --lock.depth > 0) {
        return;
    }
    lock.owner = -1;
    changed_.notify_all();
}

bool ThreadControl::callOnMainThread(const std::function<void()>& work, std::optional<Clock::duration> limit) {
    const int self = selfIndex();
    if (self == 0) {
        work();
        return true;
    }
    auto call = std::make_shared<MainCall>();
    call->work = &work;
    {
        const std::lock_guard<std::mutex> guard(mutex_);
        mainCalls_.push_back(call);
        changed_.notify_all();
    }
    if (wakeMain_) {
        wakeMain_();
    }
    const Clock::time_point giveUp = limit ? Clock::now() + *limit : Clock::time_point::max();
    std::unique_lock<std::mutex> guard(mutex_);
    while (!call->done) {
        if (!call->started) {
            const bool stopping =
                self > 0 && threads_[static_cast<std::size_t>(self)]->stopRequested.load(std::memory_order_relaxed);
            if (stopping || Clock::now() >= giveUp) {
                std::erase(mainCalls_, call);
                if (stopping) {
                    throw ThreadStopped{};
                }
                return false;
            }
            changed_.wait_until(guard, std::min(giveUp, Clock::now() + kMainThreadPoll));
        } else {
            // Once begun, the work refers to this thread's values: wait for its end whatever happens.
            changed_.wait(guard);
        }
    }
    return true;
}

void ThreadControl::serveMainThreadCalls() {
    std::unique_lock<std::mutex> guard(mutex_);
    serveLocked(guard);
}

void ThreadControl::serveLocked(std::unique_lock<std::mutex>& guard) {
    while (!mainCalls_.empty()) {
        std::shared_ptr<MainCall> call = mainCalls_.front();
        mainCalls_.pop_front();
        call->started = true;
        guard.unlock();
        (*call->work)();
        guard.lock();
        call->done = true;
        changed_.notify_all();
    }
}

}  // namespace sdl
