// Cooperative threads on a virtual clock: exactly one simulated thread runs at a time, and time
// passes only while threads sleep or wait, so every run of the same inputs is identical. The
// simulated threads are fibers on the calling host thread: a switch is a jump to the next one's
// saved context, with no host thread to wake.
#pragma once

#include <ucontext.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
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
        ~Thread();
        State state = State::ready;
        std::uint64_t wakeAt = 0;
        std::uint64_t order = 0;
        bool stopRequested = false;
        int stopper = -1;
        Body body;
        ucontext_t context{};
        // The fiber's own stack, kStackSize bytes; thread 0 runs on the host thread's stack (stack
        // stays null).
        void* stack = nullptr;
        // Where the thread's stack lies, for the address sanitizer (thread 0's is learnt at its
        // first switch).
        const void* stackBottom = nullptr;
        std::size_t stackExtent = 0;
    };

    // Hands the turn to next (aborting the run when it is -1) and returns once this thread has
    // the turn again; at once when next is this thread.
    void switchTo(int self, int next);
    void switchAway(int self);
    int pickNext();
    Thread& giveTurn(int next);  // marks next running and returns it; aborts when next is -1
    static void fiberEntry(unsigned high, unsigned low);
    [[noreturn]] void threadMain(int self);
    // The sanitizer's bookkeeping once this thread has the turn again (fakeStack: what its switch
    // away saved; null on a fiber's first entry); the thread that switched here (previous_) has
    // its stack's place learnt if not yet known.
    void enteredFrom(void* fakeStack);

    std::vector<std::unique_ptr<Thread>> threads_;
    int previous_ = -1;  // the thread that switched to the running one
    int running_ = 0;
    std::uint64_t now_ = 0;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace sim
