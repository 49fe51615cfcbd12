// Started threads and their stops: a stopped thread runs no more of its loop, wherever it waits,
// a thread never stops itself, and work handed to the main thread runs there.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/sdl/thread_control.h"

namespace {

using namespace std::chrono_literals;

struct Loop {
    sdl::ThreadControl* threads = nullptr;
    platform::LockHandle lock = nullptr;
    std::atomic<int> passes{0};
    std::atomic<bool> stoppedItself{false};
};

void sleepingLoop(void* argument) {
    auto& loop = *static_cast<Loop*>(argument);
    for (;;) {
        loop.threads->sleep(1);
        loop.passes.fetch_add(1);
    }
}

void lockingLoop(void* argument) {
    auto& loop = *static_cast<Loop*>(argument);
    for (;;) {
        loop.threads->enterLock(loop.lock);
        loop.passes.fetch_add(1);
        loop.threads->leaveLock(loop.lock);
        loop.threads->sleep(0);
    }
}

void selfStoppingLoop(void* argument) {
    auto& loop = *static_cast<Loop*>(argument);
    loop.stoppedItself = !loop.threads->stop(loop.threads->current());
    for (;;) {
        loop.threads->sleep(1);
        loop.passes.fetch_add(1);
    }
}

void waitForPasses(const Loop& loop, int count) {
    const auto giveUp = std::chrono::steady_clock::now() + 5s;
    while (loop.passes.load() < count && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_GE(loop.passes.load(), count);
}

TEST(ThreadControl, AStoppedThreadRunsNoMoreOfItsLoop) {
    sdl::ThreadControl threads;
    for (const platform::ThreadRoutine routine : {sleepingLoop, lockingLoop}) {
        Loop loop;
        loop.threads = &threads;
        loop.lock = threads.createLock();
        const platform::ThreadHandle thread = threads.start(routine, &loop);
        waitForPasses(loop, 3);
        EXPECT_TRUE(threads.stop(thread));
        const int passes = loop.passes.load();
        std::this_thread::sleep_for(20ms);
        EXPECT_EQ(loop.passes.load(), passes);
    }
}

// The main thread holds the lock the thread waits for: the stop still ends it, and the lock is free.
TEST(ThreadControl, AThreadWaitingForTheLockIsStopped) {
    sdl::ThreadControl threads;
    Loop loop;
    loop.threads = &threads;
    loop.lock = threads.createLock();
    threads.enterLock(loop.lock);
    const platform::ThreadHandle thread = threads.start(lockingLoop, &loop);
    std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(threads.stop(thread));
    EXPECT_EQ(loop.passes.load(), 0);
    threads.leaveLock(loop.lock);
}

// A lock left held by a stopped thread is free again once the thread has ended.
TEST(ThreadControl, ALockHeldByAStoppedThreadIsFreed) {
    sdl::ThreadControl threads;
    struct Holder {
        sdl::ThreadControl* threads;
        platform::LockHandle lock;
    } holder{&threads, threads.createLock()};
    const platform::ThreadHandle thread = threads.start(
        [](void* argument) {
            auto& h = *static_cast<Holder*>(argument);
            h.threads->enterLock(h.lock);
            for (;;) {
                h.threads->sleep(1);
            }
        },
        &holder);
    std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(threads.stop(thread));
    threads.enterLock(holder.lock);  // would wait for ever if the lock were still held
    threads.leaveLock(holder.lock);
}

TEST(ThreadControl, AThreadNeverStopsItself) {
    sdl::ThreadControl threads;
    Loop loop;
    loop.threads = &threads;
    const platform::ThreadHandle thread = threads.start(selfStoppingLoop, &loop);
    waitForPasses(loop, 3);
    EXPECT_TRUE(loop.stoppedItself.load());
    EXPECT_FALSE(threads.stop(threads.current()));  // the main thread itself
    EXPECT_TRUE(threads.stop(thread));
}

// Work from another thread runs on the main thread while the main thread waits, for example for
// the very thread that handed it over.
TEST(ThreadControl, WorkHandedToTheMainThreadRunsThere) {
    sdl::ThreadControl threads;
    struct Handover {
        sdl::ThreadControl* threads;
        std::atomic<bool> ranOnMain{false};
        std::atomic<bool> done{false};
    } handover{&threads};
    const platform::ThreadHandle thread = threads.start(
        [](void* argument) {
            auto& h = *static_cast<Handover*>(argument);
            h.threads->callOnMainThread([&h] { h.ranOnMain = h.threads->onMainThread(); });
            h.done = true;
            for (;;) {
                h.threads->sleep(1);
            }
        },
        &handover);
    threads.sleep(50);  // the main thread serves handed-over work while it sleeps
    EXPECT_TRUE(handover.done.load());
    EXPECT_TRUE(handover.ranOnMain.load());
    EXPECT_TRUE(threads.stop(thread));
}

TEST(ThreadControl, AStopWithALimitGivesUpOnAThreadThatMakesNoCall) {
    sdl::ThreadControl threads;
    static std::atomic<bool> release;
    release = false;  // a repeated run starts with the thread held again
    const platform::ThreadHandle thread = threads.start(
        [](void*) {
            while (!release.load()) {
                std::this_thread::sleep_for(1ms);
            }
            sdl::ThreadControl::checkpoint();
        },
        nullptr);
    EXPECT_FALSE(threads.stop(thread, 30ms));
    release = true;
    EXPECT_TRUE(threads.stop(thread));
}

}  // namespace

namespace {

struct WakeLoop {
    sdl::ThreadControl* threads = nullptr;
    std::atomic<bool> armed{false};
    std::atomic<bool> release{false};  // set by the test once it has woken the thread
    std::atomic<int> passes{0};
};

// Expects a wake, then sleeps at once or, the first time, after the test has woken it.
void expectingLoop(void* argument, bool waitForRelease) {
    auto& loop = *static_cast<WakeLoop*>(argument);
    for (;;) {
        loop.threads->expectWake(std::chrono::hours(1));
        loop.armed = true;
        while (waitForRelease && !loop.release.load()) {
            std::this_thread::sleep_for(1ms);
        }
        loop.threads->sleep(1);
        loop.passes.fetch_add(1);
        loop.armed = false;
    }
}

void waitFor(const std::atomic<bool>& flag) {
    const auto giveUp = std::chrono::steady_clock::now() + 5s;
    while (!flag.load() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(flag.load());
}

// A sleep that expects a wake lasts past what it asked for until the wake; a wake that comes
// before the sleep ends it at once.
TEST(ThreadControl, ASleepExpectingAWakeLastsUntilTheWake) {
    sdl::ThreadControl threads;
    for (const bool wakeFirst : {false, true}) {
        SCOPED_TRACE(wakeFirst ? "woken before the sleep" : "woken in the sleep");
        WakeLoop loop;
        loop.threads = &threads;
        const platform::ThreadHandle thread = threads.start(
            wakeFirst ? +[](void* a) { expectingLoop(a, true); } : +[](void* a) { expectingLoop(a, false); }, &loop);
        waitFor(loop.armed);
        if (!wakeFirst) {
            std::this_thread::sleep_for(50ms);
            EXPECT_EQ(loop.passes.load(), 0);
        }
        threads.wake(thread);
        loop.release = true;
        const auto giveUp = std::chrono::steady_clock::now() + 5s;
        while (loop.passes.load() < 1 && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_EQ(loop.passes.load(), 1);
        // A stop ends the next such sleep, which nothing wakes.
        EXPECT_TRUE(threads.stop(thread, 5s));
    }
}

// The limit ends an unwoken wait; after cancelWake the sleep is a plain one.
TEST(ThreadControl, TheLimitAndACancelEndAWaitForAWake) {
    sdl::ThreadControl threads;
    Loop loop;
    loop.threads = &threads;
    const platform::ThreadHandle thread = threads.start(
        [](void* argument) {
            auto& loop = *static_cast<Loop*>(argument);
            loop.threads->expectWake(5ms);
            loop.threads->sleep(1);
            loop.passes.fetch_add(1);
            loop.threads->expectWake(std::chrono::hours(1));
            loop.threads->cancelWake();
            loop.threads->sleep(1);
            loop.passes.fetch_add(1);
            for (;;) {
                loop.threads->sleep(1);
            }
        },
        &loop);
    waitForPasses(loop, 2);
    EXPECT_TRUE(threads.stop(thread, 5s));
}

}  // namespace
