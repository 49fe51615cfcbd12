// Cooperative threads on a virtual clock: exactly one simulated thread runs at a time, and time
// passes only while threads sleep or wait, so every run of the same inputs is identical.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <semaphore>
#include <thread>
#include <vector>

namespace sim {

// Thrown inside a simulated thread that has been stopped from outside; it unwinds the thread
// without running any more of its code.
struct ThreadStopped {};

class Scheduler {
public:
    using Body = std::function<void()>;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs body as simulated thread 0 on the calling thread; returns when it returns, after
    // every other simulated thread has been stopped and joined.
    void runMain(const Body& body);

    // Starts a simulated thread, ready to run at the current time once the caller waits.
    int spawn(Body body);

    int current() const { return running_; }
    std::uint64_t now() const { return now_; }  // nanoseconds

    // The running thread sleeps for the given nanoseconds (0 lets every ready thread run first
    // and costs a small quantum of time, so that polling loops advance).
    void sleep(std::uint64_t nanoseconds);

    // The running thread waits until wake() is called for it.
    void block();
    // Makes a blocked thread ready at the current time.
    void wake(int thread);
    bool isBlocked(int thread) const;

    // Ends another thread at once: it runs none of its code from the point where it waits.
    // Returns false when the thread is the caller or has already ended.
    bool stop(int thread);
    bool finished(int thread) const;

    static constexpr std::uint64_t kYieldCost = 20'000;  // what Sleep(0) costs, in nanoseconds

private:
    enum class State { ready, sleeping, blocked, running, finished };
    struct Thread {
        State state = State::ready;
        std::uint64_t wakeAt = 0;
        std::uint64_t order = 0;
        bool stopRequested = false;
        int stopper = -1;
        // Released once each time the thread is given the turn; only the thread itself waits
        // on it, so a switch wakes exactly the thread that runs next.
        std::binary_semaphore turn{0};
        std::thread osThread;
    };

    // Called with the lock held: hands the turn to next (aborting the run when it is -1), waits
    // for this thread's next turn unless next is this thread, and returns with the lock held.
    void switchTo(std::unique_lock<std::mutex>& lock, int self, int next);
    void switchAway(std::unique_lock<std::mutex>& lock, int self);
    int pickNext();
    Thread& giveTurn(int next);  // marks next running and returns it; aborts when next is -1
    void threadMain(int self, const Body& body);

    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<Thread>> threads_;
    int running_ = 0;
    std::uint64_t now_ = 0;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace sim
