// The SDL host's threads and lock.
#include "platform/sdl/sdl_threads.h"

#include <cstdio>
#include <utility>

#include "platform/posix/crash_signals.h"

namespace sdl {

platform::ThreadHandle SdlThreads::startThread(platform::ThreadRoutine routine, void* argument) {
    return threads_.start(
        [](void* start) {
            // Each thread gets its own stack for the crash report, so a stack overflow is reported too.
            posix::installCrashStackForThisThread();
            auto* pair = static_cast<std::pair<platform::ThreadRoutine, void*>*>(start);
            const std::pair<platform::ThreadRoutine, void*> what = *pair;
            delete pair;
            what.first(what.second);
        },
        new std::pair<platform::ThreadRoutine, void*>(routine, argument));
}

platform::ThreadHandle SdlThreads::currentThread() {
    return threads_.current();
}

// The game's priorities are requests a normal user cannot raise on Linux; the threads run at the
// normal priority and sleep most of the time. The priority tells which thread is which, and the
// thread is named after it for the debugger and the process list.
void SdlThreads::setThreadPriority(platform::ThreadHandle thread, int priority) {
    const char* name = priority == platform::priority::highest        ? "gameapp:frame"
                       : priority == platform::priority::timeCritical ? "gameapp:sound"
                                                                      : nullptr;
    if (name != nullptr) {
        threads_.setName(thread, name);
    }
}

// During the crash report the thread that faulted stays in its signal handler until the process
// ends: it is left alone, as the thread running the report would be.
void SdlThreads::stopThread(platform::ThreadHandle thread) {
    if (posix::crashReportRunning()) {
        if (thread != threads_.current() && thread != posix::crashedThread() &&
            !threads_.stop(thread, kCrashReportWait)) {
            std::fprintf(stderr, "sdl: a thread did not stop in time during the crash report\n");
        }
        posix::crashReportProgress();
        return;
    }
    threads_.stop(thread);
}

platform::LockHandle SdlThreads::createLock() {
    return threads_.createLock();
}

void SdlThreads::enterLock(platform::LockHandle lock) {
    threads_.enterLock(lock);
}

void SdlThreads::leaveLock(platform::LockHandle lock) {
    threads_.leaveLock(lock);
}

}  // namespace sdl
