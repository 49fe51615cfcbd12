// Fatal signals: the handler on the faulting thread and the report thread that runs the game's
// crash handler.
#include "platform/posix/crash_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/posix/code_address.h"
#include "platform/posix/crash_text.h"

namespace posix {

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr std::size_t kCrashStackBytes = 256 * 1024;

// What the report thread tells the faulting thread, one byte each.
constexpr char kStepDone = 'p';
constexpr char kShowingBox = 'b';
constexpr char kReportDone = 'd';

std::atomic<platform::CrashHandler> installedHandler{nullptr};
std::atomic<long long> noProgressMilliseconds{kCrashNoProgressLimit.count()};
std::atomic<bool> reportRunning{false};
std::atomic<platform::ThreadHandle> faultingThread{nullptr};
std::atomic<bool> faultedOnMain{false};
std::atomic<ThreadIdentity> threadIdentity{nullptr};
std::atomic<platform::ThreadHandle> mainThreadHandle{nullptr};
// The faulting context, written by the handler before it wakes the report thread.
platform::CrashContext crashContext;
std::atomic<bool> crashContextReady{false};
char crashText[1024];

// The faulting thread wakes the report thread through one pipe and hears from it through the other.
int requestPipe[2] = {-1, -1};
int answerPipe[2] = {-1, -1};
std::once_flag reportThreadStarted;

// True on the report thread, and on a thread while it runs the handler: a fault there is the
// report's own, which ends the process at once.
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

std::uint32_t low32(unsigned long long value) {
    return static_cast<std::uint32_t>(value);
}

void writeAll(int file, const char* text, std::size_t length) {
    while (length > 0) {
        const ssize_t written = write(file, text, length);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        text += written;
        length -= static_cast<std::size_t>(written);
    }
}

void writeText(int file, const char* text) {
    std::size_t length = 0;
    while (text[length] != '\0') {
        ++length;
    }
    writeAll(file, text, length);
}

long long nowMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

[[noreturn]] void endBySignal(int signal) {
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

// Waits for the report thread: its steps each within the no-progress limit until it shows its
// box, then as long as the box is up. False when the report was given up.
bool waitForReport() {
    const long long limit = noProgressMilliseconds.load();
    long long deadline = nowMilliseconds() + limit;
    bool boxShown = false;
    for (;;) {
        int timeout = -1;
        if (!boxShown) {
            const long long left = deadline - nowMilliseconds();
            if (left <= 0) {
                return false;
            }
            timeout = static_cast<int>(left);
        }
        pollfd answer{answerPipe[0], POLLIN, 0};
        const int ready = poll(&answer, 1, timeout);
        if (ready == 0) {
            return false;
        }
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            return true;  // nothing to wait on
        }
        char news[64];
        const ssize_t count = read(answerPipe[0], news, sizeof news);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return true;  // the report thread is gone
        }
        for (ssize_t i = 0; i < count; ++i) {
            if (news[i] == kReportDone) {
                return true;
            }
            if (news[i] == kShowingBox) {
                boxShown = true;
            }
            deadline = nowMilliseconds() + limit;
        }
    }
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
    const ThreadIdentity identity = threadIdentity.load();
    const platform::ThreadHandle self = identity != nullptr ? identity() : nullptr;
    faultingThread.store(self);
    faultedOnMain.store(identity != nullptr && self == mainThreadHandle.load());
    crashContext = crashContextOf(signal, *information, userContext);
    crashContextReady.store(true, std::memory_order_release);
    writeAll(STDERR_FILENO, crashText, formatTerminalCrashText(crashText, sizeof crashText, crashContext));
    if (installedHandler.load() != nullptr && requestPipe[1] >= 0) {
        writeAll(requestPipe[1], "c", 1);
        if (!waitForReport()) {
            writeText(STDERR_FILENO, "sdl: the crash report is stuck; the process ends without its box\n");
        }
    }
    endBySignal(signal);
}

// The report thread: waits for a fault, runs the game's handler with its context and says when
// it is done.
void reportThread() {
    reportingHere = true;
    pthread_setname_np(pthread_self(), "gameapp:report");
    char request = 0;
    for (;;) {
        const ssize_t count = read(requestPipe[0], &request, 1);
        if (count == 1) {
            break;
        }
        if (count < 0 && errno == EINTR) {
            continue;
        }
        return;
    }
    if (crashContextReady.load(std::memory_order_acquire)) {
        if (const platform::CrashHandler handler = installedHandler.load()) {
            handler(crashContext);
        }
    }
    writeAll(answerPipe[1], &kReportDone, 1);
}

void startReportThread() {
    if (pipe2(requestPipe, O_CLOEXEC) != 0 || pipe2(answerPipe, O_CLOEXEC) != 0) {
        requestPipe[1] = -1;
        return;
    }
    // The report thread takes no signal meant for the process; faults on it still reach it.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    for (const int signal : kFatalSignals) {
        sigdelset(&all, signal);
    }
    pthread_sigmask(SIG_BLOCK, &all, &previous);
    std::thread(reportThread).detach();
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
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

void identifyCrashThreads(ThreadIdentity current, platform::ThreadHandle mainThread) {
    mainThreadHandle.store(mainThread);
    threadIdentity.store(current);
}

void installCrashSignals(platform::CrashHandler handler, std::chrono::milliseconds noProgressLimit) {
    noProgressMilliseconds.store(noProgressLimit.count());
    installedHandler.store(handler);
    std::call_once(reportThreadStarted, startReportThread);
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
}

bool crashReportRunning() {
    return reportRunning.load();
}

platform::ThreadHandle crashedThread() {
    return faultingThread.load();
}

bool crashedOnMainThread() {
    return faultedOnMain.load();
}

void crashReportProgress() {
    if (reportRunning.load() && answerPipe[1] >= 0) {
        writeAll(answerPipe[1], &kStepDone, 1);
    }
}

void crashReportShowsBox() {
    if (reportRunning.load() && answerPipe[1] >= 0) {
        writeAll(answerPipe[1], &kShowingBox, 1);
    }
}

}  // namespace posix
