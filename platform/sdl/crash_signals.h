// The crash report on Linux: the fatal signals (a bad memory access, an illegal instruction, an
// arithmetic fault, an abort) caught on the thread that faulted and handed to the game's handler
// with the faulting context, after which the process ends by that signal.
#pragma once

#include <csignal>
#include <cstdint>

#include "platform/crash_report_port.h"

namespace sdl {

class SdlHost;

// The exception code a signal stands for, as the crash text shows it.
std::uint32_t exceptionCodeOfSignal(int signal, int signalCode);

// The crash context of a signal: its code, the faulting instruction's address and the low 32 bits
// of the general registers (eax..edi: rax..rdi on x86-64) where the processor has them.
platform::CrashContext crashContextOf(int signal, const siginfo_t& information, const void* userContext);

// Catches the fatal signals on every thread from now on; the handler runs once, on the thread
// that faulted. The calling thread gets its own stack for the report.
void installCrashSignals(platform::CrashHandler handler, SdlHost& host);
void uninstallCrashSignals();
// Gives the calling thread a stack of its own for the report, so a stack overflow is reported too.
void installCrashStackForThisThread();

}  // namespace sdl
