// What the crash report needs: the handler for faults nobody else handles, the message box that
// shows the report, and the code address a return address stands for (the event log shows those
// too). Each operation is one platform call; the Windows platform makes exactly that call.
#pragma once

#include <cstdint>

#include "platform/window_types.h"

namespace platform {

// The faulting context handed to the crash report: the exception code, the faulting address and
// the general registers (the low 32 bits where the registers are wider).
struct CrashContext {
    std::uint32_t code = 0;
    std::uint32_t address = 0;
    std::uint32_t eax = 0, ecx = 0, edx = 0, ebx = 0;
    std::uint32_t esp = 0, ebp = 0, esi = 0, edi = 0;
};

using CrashHandler = std::int32_t (*)(const CrashContext& context);

class CrashReportPort {
public:
    virtual void installCrashHandler(CrashHandler handler) = 0;  // SetUnhandledExceptionFilter
    virtual int messageBox(WindowHandle owner, const char* text, const char* caption,
                           std::uint32_t type) = 0;  // MessageBoxA
    // The code address a return address stands for, as the event log shows it.
    virtual std::uint32_t codeAddress(const void* returnAddress) = 0;

protected:
    ~CrashReportPort() = default;
};

}  // namespace platform
