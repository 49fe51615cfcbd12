// The thread port on SDL: real threads with cooperative stops and the one lock, through
// ThreadControl; during a crash report, stops that wait only so long.
#pragma once

#include <chrono>

#include "platform/sdl/thread_control.h"
#include "platform/thread_port.h"

namespace sdl {

// How long a crash report waits for another thread before it goes on without it.
constexpr std::chrono::milliseconds kCrashReportWait{1000};

class SdlThreads final : public platform::ThreadPort {
public:
    explicit SdlThreads(ThreadControl& threads) : threads_(threads) {}

    platform::ThreadHandle startThread(platform::ThreadRoutine routine, void* argument) override;
    platform::ThreadHandle currentThread() override;
    void setThreadPriority(platform::ThreadHandle thread, int priority) override;
    void stopThread(platform::ThreadHandle thread) override;
    platform::LockHandle createLock() override;
    void enterLock(platform::LockHandle lock) override;
    void leaveLock(platform::LockHandle lock) override;

private:
    ThreadControl& threads_;
};

}  // namespace sdl
