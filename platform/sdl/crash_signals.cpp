// Fatal signals to the game's crash handler.
#include "platform/sdl/crash_signals.h"

#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <vector>

#include "platform/sdl/code_address.h"
#include "platform/sdl/sdl_host.h"

namespace sdl {

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr std::size_t kCrashStackBytes = 256 * 1024;

std::atomic<platform::CrashHandler> installedHandler{nullptr};
std::atomic<SdlHost*> installedHost{nullptr};
std::atomic<bool> reportRunning{false};
thread_local bool reportingHere = false;
// The thread's own stack for the report; it is taken out of use before it is freed at the
// thread's end.
struct CrashStack {
    std::vector<char> memory;
    ~CrashStack() {
        if (!memory.empty()) {
            stack_t off{};
            off.ss_flags = SS_DISABLE;
            sigaltstack(&off, nullptr);
        }
    }
};
thread_local CrashStack crashStack;

std::uint32_t low32(unsigned long long value) { return static_cast<std::uint32_t>(value); }

void endBySignal(int signal) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    raise(signal);
    _exit(128 + signal);
}

void onFatalSignal(int signal, siginfo_t* information, void* userContext) {
    if (reportingHere) {
        endBySignal(signal);  // the report itself faulted
    }
    reportingHere = true;
    if (reportRunning.exchange(true)) {
        // Another thread is reporting a crash: this one waits for the process to end.
        for (;;) {
            pause();
        }
    }
    const platform::CrashHandler handler = installedHandler.load();
    SdlHost* host = installedHost.load();
    if (handler != nullptr && host != nullptr) {
        host->crashing.store(true, std::memory_order_relaxed);
        handler(crashContextOf(signal, *information, userContext));
    }
    endBySignal(signal);
}

}  // namespace

std::uint32_t exceptionCodeOfSignal(int signal, int signalCode) {
    switch (signal) {
    case SIGSEGV:
        return 0xC0000005;  // access violation
    case SIGBUS:
        return signalCode == BUS_ADRALN ? 0x80000002 : 0xC0000006;  // misalignment; in-page error
    case SIGILL:
        return signalCode == ILL_PRVOPC || signalCode == ILL_PRVREG ? 0xC0000096 : 0xC000001D;
    case SIGFPE:
        switch (signalCode) {
        case FPE_INTDIV:
            return 0xC0000094;
        case FPE_INTOVF:
            return 0xC0000095;
        case FPE_FLTDIV:
            return 0xC000008E;
        case FPE_FLTOVF:
            return 0xC0000091;
        case FPE_FLTUND:
            return 0xC0000093;
        case FPE_FLTRES:
            return 0xC000008F;
        case FPE_FLTSUB:
            return 0xC000008C;
        default:
            return 0xC0000090;  // invalid operation
        }
    case SIGABRT:
        return 0x40000015;  // fatal application exit
    default:
        return 0xC0000005;
    }
}

platform::CrashContext crashContextOf(int signal, const siginfo_t& information, const void* userContext) {
    platform::CrashContext context;
    context.code = exceptionCodeOfSignal(signal, information.si_code);
    context.address = imageAddress(information.si_addr);
    const auto* machine = static_cast<const ucontext_t*>(userContext);
    if (machine == nullptr) {
        return context;
    }
#if defined(__x86_64__)
    const greg_t* r = machine->uc_mcontext.gregs;
    context.address = imageAddress(static_cast<std::uintptr_t>(r[REG_RIP]));
    context.eax = low32(static_cast<unsigned long long>(r[REG_RAX]));
    context.ecx = low32(static_cast<unsigned long long>(r[REG_RCX]));
    context.edx = low32(static_cast<unsigned long long>(r[REG_RDX]));
    context.ebx = low32(static_cast<unsigned long long>(r[REG_RBX]));
    context.esp = low32(static_cast<unsigned long long>(r[REG_RSP]));
    context.ebp = low32(static_cast<unsigned long long>(r[REG_RBP]));
    context.esi = low32(static_cast<unsigned long long>(r[REG_RSI]));
    context.edi = low32(static_cast<unsigned long long>(r[REG_RDI]));
#elif defined(__i386__)
    const greg_t* r = machine->uc_mcontext.gregs;
    context.address = imageAddress(static_cast<std::uintptr_t>(r[REG_EIP]));
    context.eax = low32(r[REG_EAX]);
    context.ecx = low32(r[REG_ECX]);
    context.edx = low32(r[REG_EDX]);
    context.ebx = low32(r[REG_EBX]);
    context.esp = low32(r[REG_ESP]);
    context.ebp = low32(r[REG_EBP]);
    context.esi = low32(r[REG_ESI]);
    context.edi = low32(r[REG_EDI]);
#elif defined(__aarch64__)
    const auto& m = machine->uc_mcontext;
    context.address = imageAddress(static_cast<std::uintptr_t>(m.pc));
    context.eax = low32(m.regs[0]);
    context.ecx = low32(m.regs[1]);
    context.edx = low32(m.regs[2]);
    context.ebx = low32(m.regs[3]);
    context.esp = low32(m.sp);
    context.ebp = low32(m.regs[29]);
    context.esi = low32(m.regs[4]);
    context.edi = low32(m.regs[5]);
#endif
    return context;
}

void installCrashStackForThisThread() {
    if (!crashStack.memory.empty()) {
        return;
    }
    crashStack.memory.resize(kCrashStackBytes);
    stack_t stack{};
    stack.ss_sp = crashStack.memory.data();
    stack.ss_size = crashStack.memory.size();
    sigaltstack(&stack, nullptr);
}

void installCrashSignals(platform::CrashHandler handler, SdlHost& host) {
    installedHost.store(&host);
    installedHandler.store(handler);
    installCrashStackForThisThread();
    struct sigaction action {};
    action.sa_sigaction = onFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const int signal : kFatalSignals) {
        sigaction(signal, &action, nullptr);
    }
}

void uninstallCrashSignals() {
    installedHandler.store(nullptr);
    installedHost.store(nullptr);
}

}  // namespace sdl
