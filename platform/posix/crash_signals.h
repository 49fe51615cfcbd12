// The crash report on Linux: the fatal signals (a bad memory access, an illegal instruction, an
// arithmetic fault, an abort) caught on the thread that faulted, which writes the crash text to
// standard error and hands the faulting context to the game's handler on a report thread started
// beforehand; then the process ends by that signal.
//
// The signal handler does only what a signal handler may (it may have interrupted the allocator
// or any lock holder): it formats into static memory, writes with write(2) and talks to the report
// thread through pipes. While the report has not shown its box, every step of it must finish in
// time (the no-progress limit); a report stuck on a lock that the faulting thread holds is given
// up and the process ends by the signal all the same.
#pragma once

#include <chrono>
#include <csignal>
#include <cstdint>

#include "platform/crash_report_port.h"

namespace posix {

// How long the report may go without finishing a step before its box is shown.
constexpr std::chrono::milliseconds kCrashNoProgressLimit{5000};

// The exception code a signal stands for, as the crash text shows it.
std::uint32_t exceptionCodeOfSignal(int signal, int signalCode);

// The crash context of a signal: its code, the faulting instruction's address and the low 32 bits
// of the general registers (eax..edi: rax..rdi on x86-64) where the processor has them.
platform::CrashContext crashContextOf(int signal, const siginfo_t& information, const void* userContext);

// How the report knows the threads: `current` names the calling thread (it must be
// async-signal-safe; null for a thread it does not know), `mainThread` is the main thread's handle.
// Until this is called, every thread is unknown.
using ThreadIdentity = platform::ThreadHandle (*)();
void identifyCrashThreads(ThreadIdentity current, platform::ThreadHandle mainThread);

// Catches the fatal signals on every thread from now on and starts the report thread (once); the
// handler runs once, on the report thread. The calling thread gets its own stack for the report.
void installCrashSignals(platform::CrashHandler handler,
                         std::chrono::milliseconds noProgressLimit = kCrashNoProgressLimit);
// From now on a fault ends the process with the crash text on standard error only.
void uninstallCrashSignals();
// Gives the calling thread a stack of its own for the report, so a stack overflow is reported too.
void installCrashStackForThisThread();

// For the host while the report runs (on the report thread):
// True from the fault on.
bool crashReportRunning();
// The thread that faulted (as the thread identity names it; null for a thread it does not know) and
// whether it is the main thread. It stays in the signal handler until the process ends.
platform::ThreadHandle crashedThread();
bool crashedOnMainThread();
// A step of the report is done: the no-progress limit starts again.
void crashReportProgress();
// The box is about to be shown: the report now ends only when the handler returns.
void crashReportShowsBox();

}  // namespace posix
