// Cooperative threads on one host thread: exactly one of them runs at a time, and time passes
// only while threads sleep or wait. The threads are fibers: a switch is a jump to the next one's
// saved context, with no host thread to wake. On a virtual clock (the simulated machine) every
// run of the same inputs is identical; on real time (the browser) the scheduler gives the host
// control while every fiber waits.
#pragma once

#if defined(__EMSCRIPTEN__)
#include <emscripten/fiber.h>
#else
#include <ucontext.h>
#endif

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace emulation {

// Thrown inside a fiber that has been stopped from outside; it unwinds the fiber without running
// any more of its code.
struct ThreadStopped {};

// Real time for a scheduler that follows it: where it reads the time and how it waits.
class RealTime {
public:
    virtual ~RealTime() = default;
    // Nanoseconds since some fixed start; never decreasing.
    virtual std::uint64_t now() = 0;
    // Gives the host control until about `time`; may return earlier (something happened).
    virtual void waitUntil(std::uint64_t time) = 0;
};

class FiberScheduler {
public:
    using Body = std::function<void()>;

    // Without realTime the clock is virtual: it jumps to the next wake-up at once.
    explicit FiberScheduler(RealTime* realTime = nullptr);
    ~FiberScheduler();
    FiberScheduler(const FiberScheduler&) = delete;
    FiberScheduler& operator=(const FiberScheduler&) = delete;

    // Runs body as fiber 0 on the calling thread; returns when it returns, after every other
    // fiber has been stopped and joined.
    void runMain(const Body& body);

    // Starts a fiber, ready to run at the current time once the caller waits.
    int spawn(Body body);

    int current() const { return running_; }
    std::uint64_t now() const { return now_; }  // nanoseconds

    // The running fiber sleeps for the given nanoseconds (0 lets every ready fiber run first
    // and costs a small quantum of time, so that polling loops advance).
    void sleep(std::uint64_t nanoseconds);

    // The running fiber waits until wake() is called for it.
    void block();
    // Makes a blocked fiber ready at the current time.
    void wake(int thread);
    bool isBlocked(int thread) const;

    // Ends another fiber at once: it runs none of its code from the point where it waits.
    // Returns false when the fiber is the caller or has already ended.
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
#if defined(__EMSCRIPTEN__)
        emscripten_fiber_t context{};
        // What the fiber's unwound calls are kept in while it does not run.
        std::unique_ptr<char[]> unwindStack;
#else
        ucontext_t context{};
#endif
        // The fiber's own stack; fiber 0 runs on the host thread's stack (stack stays null).
        void* stack = nullptr;
        // Where the fiber's stack lies, for the address sanitizer (fiber 0's is learnt at its
        // first switch).
        const void* stackBottom = nullptr;
        std::size_t stackExtent = 0;
    };

    // Hands the turn to next (aborting the run when it is -1) and returns once this fiber has
    // the turn again; at once when next is this fiber.
    void switchTo(int self, int next);
    void switchAway(int self);
    int pickNext();
    int earliestWaiting() const;
    Thread& giveTurn(int next);  // marks next running and returns it; aborts when next is -1
#if defined(__EMSCRIPTEN__)
    static void fiberEntry(void* scheduler);
#else
    static void fiberEntry(unsigned high, unsigned low);
#endif
    [[noreturn]] void threadMain(int self);
    // The sanitizer's bookkeeping once this fiber has the turn again (fakeStack: what its switch
    // away saved; null on a fiber's first entry); the fiber that switched here (previous_) has
    // its stack's place learnt if not yet known.
    void enteredFrom(void* fakeStack);

    RealTime* realTime_;
    std::vector<std::unique_ptr<Thread>> threads_;
    int previous_ = -1;  // the fiber that switched to the running one
    int running_ = 0;
    std::uint64_t now_ = 0;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace emulation
