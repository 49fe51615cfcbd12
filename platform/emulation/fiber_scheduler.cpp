// The cooperative scheduler of the simulated machine and the browser: threads as fibers on one
// host thread, over ucontext natively and over emscripten's fibers in WebAssembly.
#include "platform/emulation/fiber_scheduler.h"

#if !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif

#include <algorithm>

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace emulation {

namespace {

#if defined(__EMSCRIPTEN__)
constexpr std::size_t kStackSize = 1u << 20;
constexpr std::size_t kUnwindStackSize = 256u << 10;
#else
// Reserved address space; the pages are only backed where the thread's stack reaches.
constexpr std::size_t kStackSize = 8u << 20;
#endif
// How long a real-time scheduler lets the host run when every fiber waits for another.
constexpr std::uint64_t kIdleStep = 4'000'000;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fiber scheduler: %s\n", what);
    std::abort();
}

#if !defined(__EMSCRIPTEN__)
// The address sanitizer has to be told of each jump to another stack.
void startSwitch(void** fakeStack, const void* bottom, std::size_t size) {
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_start_switch_fiber(fakeStack, bottom, size);
#else
    (void)fakeStack;
    (void)bottom;
    (void)size;
#endif
}
#endif

void finishSwitch(void* fakeStack, const void** previousBottom, std::size_t* previousSize) {
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_finish_switch_fiber(fakeStack, previousBottom, previousSize);
#else
    (void)fakeStack;
    (void)previousBottom;
    (void)previousSize;
#endif
}

}  // namespace

FiberScheduler::Thread::~Thread() {
    if (stack != nullptr) {
#if defined(__EMSCRIPTEN__)
        std::free(stack);
#else
        munmap(stack, kStackSize);
#endif
    }
}

FiberScheduler::FiberScheduler(RealTime* realTime) : realTime_(realTime) {
    threads_.push_back(std::make_unique<Thread>());
}

FiberScheduler::~FiberScheduler() = default;

void FiberScheduler::runMain(const Body& body) {
    threads_[0]->state = State::running;
    running_ = 0;
#if defined(__EMSCRIPTEN__)
    Thread& main = *threads_[0];
    main.unwindStack = std::make_unique<char[]>(kUnwindStackSize);
    emscripten_fiber_init_from_current_context(&main.context, main.unwindStack.get(), kUnwindStackSize);
#endif
    try {
        body();
    } catch (const ThreadStopped&) {
        // the process was ended from another thread
    }
    for (int id = 1; id < static_cast<int>(threads_.size()); ++id) {
        stop(id);
    }
}

int FiberScheduler::spawn(Body body) {
    const int id = static_cast<int>(threads_.size());
    auto thread = std::make_unique<Thread>();
    thread->state = State::ready;
    thread->wakeAt = now_;
    thread->order = nextOrder_++;
    thread->body = std::move(body);
#if defined(__EMSCRIPTEN__)
    void* stack = std::aligned_alloc(16, kStackSize);
    if (stack == nullptr) {
        fail("no memory for a fiber's stack");
    }
    thread->stack = stack;
    thread->unwindStack = std::make_unique<char[]>(kUnwindStackSize);
    emscripten_fiber_init(&thread->context, &FiberScheduler::fiberEntry, this, stack, kStackSize,
                          thread->unwindStack.get(), kUnwindStackSize);
#else
    void* stack = mmap(nullptr, kStackSize, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
    if (stack == MAP_FAILED) {
        fail("no memory for a fiber's stack");
    }
    thread->stack = stack;
    thread->stackBottom = stack;
    thread->stackExtent = kStackSize;
    if (getcontext(&thread->context) != 0) {
        fail("getcontext failed");
    }
    thread->context.uc_stack.ss_sp = stack;
    thread->context.uc_stack.ss_size = kStackSize;
    thread->context.uc_link = nullptr;
    // makecontext passes int arguments only: the scheduler's address goes in two halves.
    const auto address = reinterpret_cast<std::uintptr_t>(this);
    makecontext(&thread->context, reinterpret_cast<void (*)()>(&FiberScheduler::fiberEntry), 2,
                static_cast<unsigned>(static_cast<std::uint64_t>(address) >> 32), static_cast<unsigned>(address));
#endif
    threads_.push_back(std::move(thread));
    return id;
}

#if defined(__EMSCRIPTEN__)
void FiberScheduler::fiberEntry(void* scheduler) {
    auto* self = static_cast<FiberScheduler*>(scheduler);
    self->threadMain(self->running_);
}
#else
void FiberScheduler::fiberEntry(unsigned high, unsigned low) {
    auto* scheduler =
        reinterpret_cast<FiberScheduler*>(static_cast<std::uintptr_t>((static_cast<std::uint64_t>(high) << 32) | low));
    scheduler->enteredFrom(nullptr);
    scheduler->threadMain(scheduler->running_);
}
#endif

void FiberScheduler::threadMain(int self) {
    Thread& me = *threads_[self];
    if (!me.stopRequested) {
        try {
            me.body();
        } catch (const ThreadStopped&) {
            // stopped from outside
        }
    }
    me.state = State::finished;
    const int stopper = me.stopper;
    Thread& next = giveTurn(stopper >= 0 ? stopper : pickNext());
    // This fiber never runs again; its stack is freed with the scheduler.
    previous_ = self;
#if defined(__EMSCRIPTEN__)
    emscripten_fiber_swap(&me.context, &next.context);
    fail("a finished fiber ran again");
#else
    startSwitch(nullptr, next.stackBottom, next.stackExtent);
    setcontext(&next.context);
    fail("setcontext failed");
#endif
}

FiberScheduler::Thread& FiberScheduler::giveTurn(int next) {
    if (next < 0) {
        fail("every thread waits for another; the run cannot go on");
    }
    Thread& thread = *threads_[next];
    thread.state = State::running;
    running_ = next;
    return thread;
}

void FiberScheduler::enteredFrom(void* fakeStack) {
    const void* bottom = nullptr;
    std::size_t size = 0;
    finishSwitch(fakeStack, &bottom, &size);
    if (previous_ >= 0 && threads_[previous_]->stackBottom == nullptr) {
        threads_[previous_]->stackBottom = bottom;
        threads_[previous_]->stackExtent = size;
    }
}

void FiberScheduler::switchTo(int self, int next) {
    Thread& me = *threads_[self];
    Thread& other = giveTurn(next);
    if (&other == &me) {
        return;
    }
    previous_ = self;
#if defined(__EMSCRIPTEN__)
    emscripten_fiber_swap(&me.context, &other.context);
#else
    void* fakeStack = nullptr;
    startSwitch(&fakeStack, other.stackBottom, other.stackExtent);
    if (swapcontext(&me.context, &other.context) != 0) {
        fail("swapcontext failed");
    }
    // Back on this thread's stack: some thread has given it the turn.
    enteredFrom(fakeStack);
#endif
}

int FiberScheduler::earliestWaiting() const {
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
    return best;
}

int FiberScheduler::pickNext() {
    if (realTime_ == nullptr) {
        const int best = earliestWaiting();
        if (best >= 0 && threads_[best]->wakeAt > now_) {
            now_ = threads_[best]->wakeAt;
        }
        return best;
    }
    // On real time the host has control until the first fiber is due; a fiber woken meanwhile
    // (by the host's events) is due at once.
    for (;;) {
        now_ = std::max(now_, realTime_->now());
        const int best = earliestWaiting();
        if (best >= 0 && threads_[best]->wakeAt <= now_) {
            return best;
        }
        realTime_->waitUntil(best >= 0 ? threads_[best]->wakeAt : now_ + kIdleStep);
    }
}

// Hands the turn to the next thread and returns at this thread's next turn.
void FiberScheduler::switchAway(int self) {
    switchTo(self, pickNext());
    if (threads_[self]->stopRequested) {
        throw ThreadStopped{};
    }
}

void FiberScheduler::sleep(std::uint64_t nanoseconds) {
    const int self = running_;
    Thread& thread = *threads_[self];
    thread.state = State::sleeping;
    if (realTime_ != nullptr) {
        now_ = std::max(now_, realTime_->now());
    }
    thread.wakeAt = now_ + (nanoseconds == 0 ? kYieldCost : nanoseconds);
    thread.order = nextOrder_++;
    switchAway(self);
}

void FiberScheduler::block() {
    const int self = running_;
    threads_[self]->state = State::blocked;
    switchAway(self);
}

void FiberScheduler::wake(int thread) {
    Thread& target = *threads_[thread];
    if (target.state == State::blocked) {
        target.state = State::ready;
        target.wakeAt = now_;
        target.order = nextOrder_++;
    }
}

bool FiberScheduler::isBlocked(int thread) const {
    return threads_[thread]->state == State::blocked;
}

bool FiberScheduler::finished(int thread) const {
    return threads_[thread]->state == State::finished;
}

bool FiberScheduler::stop(int thread) {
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
    switchTo(self, thread);
    return true;
}

}  // namespace emulation
