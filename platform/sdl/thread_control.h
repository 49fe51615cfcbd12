// The threads the game starts, with stops that take effect at the thread's next platform call,
// waits that a stop interrupts, the one lock, and calls handed to the main thread.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/sdl/refresh_clock.h"
#include "platform/thread_port.h"

namespace sdl {

// Thrown inside a thread that has been asked to stop, at its next platform call; it unwinds the
// thread without running any more of its loop.
struct ThreadStopped {};

class ThreadControl {
public:
    using Clock = std::chrono::steady_clock;

    // The constructing thread is the main thread.
    ThreadControl();
    ~ThreadControl();
    ThreadControl(const ThreadControl&) = delete;
    ThreadControl& operator=(const ThreadControl&) = delete;

    // Called after a call has been handed to the main thread, to wake it from its event wait.
    void setMainThreadWake(std::function<void()> wake) { wakeMain_ = std::move(wake); }

    platform::ThreadHandle start(platform::ThreadRoutine routine, void* argument);
    platform::ThreadHandle current() const { return self(); }
    // The calling thread's handle (null for a thread not started here), and the main thread's.
    // Both only read the thread's own record pointer, so a signal handler may call them.
    static platform::ThreadHandle self();
    static platform::ThreadHandle mainThread();
    void setName(platform::ThreadHandle thread, const char* name);
    bool onMainThread() const;

    // Every platform call of a started thread begins here: it throws ThreadStopped once the thread
    // has been asked to stop.
    static void checkpoint();

    // Sleeps; a stop ends the sleep of a started thread at once (by throwing), and the main thread
    // serves handed-over calls while it sleeps. 0 only yields. The paced thread's short sleeps
    // last until the next refresh starts (see Pacing).
    void sleep(std::uint32_t milliseconds);
    // Who paces itself by a refresh clock (the display's frame thread).
    Pacing& pacing() { return pacing_; }
    void sleepUntil(Clock::time_point deadline);

    // Wakes, for a wait whose end another thread can tell (the audio callback knows when the write
    // cursor reaches the next slot). A started thread that expects a wake lets its next sleep last
    // until another thread wakes it, for at most `limit` or what it asked for if that is longer; a
    // wake that comes first ends that sleep at once. Any call of this thread's that ends the wait
    // cancels it. A wake for a thread that expects none is kept until its next expectWake clears it.
    void expectWake(Clock::duration limit);
    void cancelWake();
    void wake(platform::ThreadHandle thread);

    // Asks the thread to stop and waits until it has ended, so that it runs no more of its loop.
    // Does nothing for the calling thread. With a limit, gives up waiting after it (false).
    bool stop(platform::ThreadHandle thread, std::optional<Clock::duration> limit = std::nullopt);

    // The one lock: recursive, as a critical section is. A started thread waiting for it can be stopped.
    platform::LockHandle createLock();
    void enterLock(platform::LockHandle lock);
    void leaveLock(platform::LockHandle lock);

    // Runs work on the main thread and waits for it (at once when already there). With a limit,
    // gives up when the main thread has not begun the work by then (false).
    bool callOnMainThread(const std::function<void()>& work, std::optional<Clock::duration> limit = std::nullopt);
    // Runs the calls handed over so far; the main thread calls it from its event loop.
    void serveMainThreadCalls();

private:
    Pacing pacing_;
    struct ThreadRecord {
        std::thread thread;
        std::atomic<bool> stopRequested{false};
        bool finished = false;
        std::condition_variable asleep;  // its sleeps: notified at a stop and a wake
        bool expectingWake = false;
        bool woken = false;
        Clock::duration wakeLimit{};
    };
    struct LockRecord {
        int owner = -1;  // index of the owning thread's record
        int depth = 0;
    };
    struct MainCall {
        const std::function<void()>* work = nullptr;
        bool started = false;
        bool done = false;
    };

    int selfIndex() const;
    void run(int index, platform::ThreadRoutine routine, void* argument);
    void serveLocked(std::unique_lock<std::mutex>& guard);
    void throwIfStopped(int self) const;

    mutable std::mutex mutex_;
    std::condition_variable changed_;                     // notified at every change of the records below
    std::vector<std::unique_ptr<ThreadRecord>> threads_;  // index 0: the main thread
    std::vector<LockRecord> locks_;
    std::deque<std::shared_ptr<MainCall>> mainCalls_;
    std::function<void()> wakeMain_;
};

}  // namespace sdl
