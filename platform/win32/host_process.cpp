// The process-wide settings: the error mode and the handler of faults that nothing else handles.
#include <atomic>

#include "platform/win32/win32_host.h"

namespace win32 {

namespace {

std::atomic<platform::CrashHandler> crashHandler{nullptr};
std::atomic<DWORD> reportingThread{0};  // the thread whose fault is being reported, 0 while none

platform::CrashContext crashContextOf(const EXCEPTION_POINTERS& pointers) {
    const EXCEPTION_RECORD& record = *pointers.ExceptionRecord;
    const CONTEXT& registers = *pointers.ContextRecord;
    platform::CrashContext context;
    context.code = record.ExceptionCode;
    context.address = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(record.ExceptionAddress));
    context.eax = registers.Eax;
    context.ecx = registers.Ecx;
    context.edx = registers.Edx;
    context.ebx = registers.Ebx;
    context.esp = registers.Esp;
    context.ebp = registers.Ebp;
    context.esi = registers.Esi;
    context.edi = registers.Edi;
    return context;
}

// One report per process: a fault inside the report itself ends the process at once, and a
// fault on another thread while a report is showing waits, so that the first box stays until the
// player has read it (its end ends the process).
LONG WINAPI unhandledExceptionFilter(EXCEPTION_POINTERS* pointers) {
    const DWORD self = GetCurrentThreadId();
    DWORD none = 0;
    if (!reportingThread.compare_exchange_strong(none, self, std::memory_order_relaxed)) {
        if (none == self) {
            return EXCEPTION_EXECUTE_HANDLER;
        }
        Sleep(INFINITE);
    }
    const platform::CrashHandler handler = crashHandler.load(std::memory_order_relaxed);
    if (handler == nullptr) {
        return EXCEPTION_CONTINUE_SEARCH;
    }
    return handler(crashContextOf(*pointers));
}

}  // namespace

void Win32Host::setErrorMode(std::uint32_t mode) {
    SetErrorMode(mode);
}

void Win32Host::installCrashHandler(platform::CrashHandler handler) {
    crashHandler.store(handler, std::memory_order_relaxed);
    SetUnhandledExceptionFilter(unhandledExceptionFilter);
}

}  // namespace win32
