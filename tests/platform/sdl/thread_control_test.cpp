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
