// Threads and the one lock: starting, naming by priority and stopping threads, and the critical
// section the game's threads share. Each operation is one platform call; the Windows platform
// makes exactly that call.
#pragma once

#include "platform/window_types.h"

namespace platform {

using ThreadRoutine = void (*)(void* argument);

// Thread priorities, in the platform's own numbers.
namespace priority {
inline constexpr int aboveNormal = 1;
inline constexpr int highest = 2;
inline constexpr int timeCritical = 15;
}  // namespace priority

class ThreadPort {
public:
    virtual ThreadHandle startThread(ThreadRoutine routine, void* argument) = 0;  // CreateThread
    virtual ThreadHandle currentThread() = 0;                                     // GetCurrentThread
    virtual void setThreadPriority(ThreadHandle thread, int priority) = 0;
    // Ends the thread at once unless it is the calling thread (the stack test). Never called with
    // a null handle.
    virtual void stopThread(ThreadHandle thread) = 0;

    // The one lock (a critical section).
    virtual LockHandle createLock() = 0;  // InitializeCriticalSection
    virtual void enterLock(LockHandle lock) = 0;
    virtual void leaveLock(LockHandle lock) = 0;

protected:
    ~ThreadPort() = default;
};

}  // namespace platform
