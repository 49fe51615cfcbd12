// The threads started through the host, and the count of platform calls each is inside, so that
// stopping a thread from outside never cuts it off in the middle of a call.
#pragma once

#include <windows.h>

#include <atomic>

#include "platform/thread_port.h"

namespace win32 {

struct ThreadRecord {
    platform::ThreadRoutine routine = nullptr;
    void* argument = nullptr;
    std::atomic<HANDLE> handle{nullptr};
    std::atomic<int> insideCalls{0};  // platform calls the thread has entered and not yet left
};

// A free record for a thread about to start; null when all are taken.
ThreadRecord* newThreadRecord(platform::ThreadRoutine routine, void* argument);
// Binds the record to the thread that runs this (its first action).
void bindCurrentThread(ThreadRecord& record);
// The record of the thread with that handle; null for a thread not started through the host.
ThreadRecord* findThreadRecord(HANDLE thread);

// Marks the calling thread as inside a platform call for the guard's lifetime. A thread killed
// while inside a DirectX, window or GDI call could leave a lock of the system's libraries held
// for ever, and the next call of the thread that killed it would then hang.
class PlatformCall {
public:
    PlatformCall();
    ~PlatformCall();
    PlatformCall(const PlatformCall&) = delete;
    PlatformCall& operator=(const PlatformCall&) = delete;

private:
    ThreadRecord* record_;
};

}  // namespace win32
