// Threads, their priorities, stopping a thread from outside, and the App lock.
#include <cstddef>

#include "platform/win32/thread_records.h"
#include "platform/win32/win32_host.h"

namespace win32 {

namespace {

// How long stopThread lets a thread finish the platform call it is in before it ends it anyway
// (a thread that faulted inside a call never leaves it).
constexpr DWORD kCallGraceMilliseconds = 2000;

DWORD WINAPI threadStart(void* parameter) {
    auto& record = *static_cast<ThreadRecord*>(parameter);
    bindCurrentThread(record);
    record.routine(record.argument);
    return 0;
}

// The calling thread's stack range from its thread information block (FS:4 the base, FS:8 the
// limit): the stack grows down from the base towards the limit.
void currentStackRange(std::uintptr_t& base, std::uintptr_t& limit) {
    static_assert(offsetof(NT_TIB, StackBase) == 4 && offsetof(NT_TIB, StackLimit) == 8);
    asm volatile("movl %%fs:4, %0" : "=r"(base));
    asm volatile("movl %%fs:8, %0" : "=r"(limit));
}

// Suspends the thread at a moment when it is inside no platform call; gives up waiting after the
// grace time and leaves the thread suspended wherever it is.
void suspendBetweenCalls(HANDLE thread) {
    const ThreadRecord* record = findThreadRecord(thread);
    const DWORD start = GetTickCount();
    for (;;) {
        if (SuspendThread(thread) == static_cast<DWORD>(-1)) {
            return;  // the thread has ended already
        }
        // GetThreadContext returns only once the thread has really stopped.
        CONTEXT context{};
        context.ContextFlags = CONTEXT_CONTROL;
        GetThreadContext(thread, &context);
        if (record == nullptr || record->insideCalls.load(std::memory_order_relaxed) == 0 ||
            GetTickCount() - start >= kCallGraceMilliseconds) {
            return;
        }
        ResumeThread(thread);
        Sleep(1);
    }
}

}  // namespace

platform::ThreadHandle Win32Host::startThread(platform::ThreadRoutine routine, void* argument) {
    ThreadRecord* record = newThreadRecord(routine, argument);
    if (record == nullptr) {
        return nullptr;
    }
    DWORD id = 0;
    const HANDLE thread = CreateThread(nullptr, 0, threadStart, record, CREATE_SUSPENDED, &id);
    if (thread == nullptr) {
        return nullptr;
    }
    record->handle.store(thread, std::memory_order_relaxed);
    ResumeThread(thread);
    return reinterpret_cast<platform::ThreadHandle>(thread);
}

platform::ThreadHandle Win32Host::currentThread() {
    return reinterpret_cast<platform::ThreadHandle>(GetCurrentThread());
}

void Win32Host::setThreadPriority(platform::ThreadHandle thread, int priority) {
    SetThreadPriority(toThread(thread), priority);
}

// The stack test tells the calling thread from any other: a stack pointer outside the caller's
// own stack belongs to another thread, which is then ended. The caller is left running.
void Win32Host::stopThread(platform::ThreadHandle handle) {
    const HANDLE thread = toThread(handle);
    CONTEXT context{};
    context.ContextFlags = CONTEXT_CONTROL;
    GetThreadContext(thread, &context);
    std::uintptr_t base = 0;
    std::uintptr_t limit = 0;
    currentStackRange(base, limit);
    const std::uintptr_t stackPointer = context.Esp;
    if (stackPointer > base || stackPointer <= limit) {
        suspendBetweenCalls(thread);
        TerminateThread(thread, 0);
        // TerminateThread only starts the ending; the thread's memory must be left alone only
        // once it has really ended.
        WaitForSingleObject(thread, kCallGraceMilliseconds);
    }
}

platform::LockHandle Win32Host::createLock() {
    auto* section = new CRITICAL_SECTION;
    InitializeCriticalSection(section);
    return reinterpret_cast<platform::LockHandle>(section);
}

void Win32Host::enterLock(platform::LockHandle lock) {
    EnterCriticalSection(reinterpret_cast<CRITICAL_SECTION*>(lock));
}

void Win32Host::leaveLock(platform::LockHandle lock) {
    LeaveCriticalSection(reinterpret_cast<CRITICAL_SECTION*>(lock));
}

}  // namespace win32
