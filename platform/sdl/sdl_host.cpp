// The SDL host's processor, clocks, threads, lock, cursor, message box, notice and event log.
#include "platform/sdl/sdl_host.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/posix/code_address.h"
#include "platform/posix/crash_signals.h"
#include "platform/sdl/message_box.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#endif

namespace sdl {

namespace {

// True when SDL's video shows its windows through X11.
bool videoOnX11() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::strcmp(driver, "x11") == 0;
}

// How long a crash report waits for another thread before it goes on without it.
constexpr std::chrono::milliseconds kCrashWait{1000};

// A log line for a terminal: the text control's line ends become plain line feeds.
std::string terminalText(const char* text) {
    std::string out;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c != '\r') {
            out += *c;
        }
    }
    return out;
}

}  // namespace

// The windows have no frame of their own here (the desktop's window manager draws it), so the
// client area starts at the window's position.
SdlHost::SdlHost() : windows_(*this, emulation::FrameMetrics{0, 0, 0, false}), presenter_(videoOnX11()) {
    wakeEvent_ = SDL_RegisterEvents(2);
    frameEvent_ = wakeEvent_ + 1;
    threads_.setMainThreadWake([this] { messagePosted(); });
    // Frames go straight into the window only where SDL's windows are X windows.
    if (videoOnX11()) {
        screen_.setPresenter(&presenter_);
    }
}

SdlHost::~SdlHost() {
    posix::uninstallCrashSignals();
}

void SdlHost::setErrorMode(std::uint32_t) {}

void SdlHost::installCrashHandler(platform::CrashHandler handler) {
    posix::identifyCrashThreads(&ThreadControl::self, ThreadControl::mainThread());
    posix::installCrashSignals(handler);
}

void SdlHost::sleep(std::uint32_t milliseconds) {
    threads_.sleep(milliseconds);
}

std::uint64_t SdlHost::readTimeStampCounter() {
    ThreadControl::checkpoint();
#if defined(__x86_64__) || defined(__i386__)
    return __rdtsc();
#else
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
}

bool SdlHost::queryPerformanceFrequency(std::uint64_t& frequency) {
    frequency = 1'000'000'000;  // the steady clock's nanoseconds
    return true;
}

bool SdlHost::queryPerformanceCounter(std::uint64_t& count) {
    ThreadControl::checkpoint();
    count = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
    return true;
}

void SdlHost::cpuVendor(char (&text)[13]) {
#if defined(__x86_64__) || defined(__i386__)
    unsigned int eax = 0;
    unsigned int ebx = 0;
    unsigned int ecx = 0;
    unsigned int edx = 0;
    __get_cpuid(0, &eax, &ebx, &ecx, &edx);
    std::memcpy(text, &ebx, 4);
    std::memcpy(text + 4, &edx, 4);
    std::memcpy(text + 8, &ecx, 4);
    text[12] = '\0';
#else
    std::memcpy(text, "UnknownCPU  ", 13);
#endif
}

platform::ThreadHandle SdlHost::startThread(platform::ThreadRoutine routine, void* argument) {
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

platform::ThreadHandle SdlHost::currentThread() {
    return threads_.current();
}

// The game's priorities are requests a normal user cannot raise on Linux; the threads run at the
// normal priority and sleep most of the time. The priority tells which thread is which, and the
// thread is named after it for the debugger and the process list.
void SdlHost::setThreadPriority(platform::ThreadHandle thread, int priority) {
    const char* name = priority == platform::priority::highest        ? "gameapp:frame"
                       : priority == platform::priority::timeCritical ? "gameapp:sound"
                                                                      : nullptr;
    if (name != nullptr) {
        threads_.setName(thread, name);
    }
}

// During the crash report the thread that faulted stays in its signal handler until the process
// ends: it is left alone, as the thread running the report would be.
void SdlHost::stopThread(platform::ThreadHandle thread) {
    if (posix::crashReportRunning()) {
        if (thread != threads_.current() && thread != posix::crashedThread() && !threads_.stop(thread, kCrashWait)) {
            std::fprintf(stderr, "sdl: a thread did not stop in time during the crash report\n");
        }
        posix::crashReportProgress();
        return;
    }
    threads_.stop(thread);
}

platform::LockHandle SdlHost::createLock() {
    return threads_.createLock();
}

void SdlHost::enterLock(platform::LockHandle lock) {
    threads_.enterLock(lock);
}

void SdlHost::leaveLock(platform::LockHandle lock) {
    threads_.leaveLock(lock);
}

// During the crash report the main thread is waited for only so long; when it is the thread that
// faulted, the report does the work itself.
void SdlHost::onMainThread(const std::function<void()>& work) {
    if (!posix::crashReportRunning()) {
        threads_.callOnMainThread(work);
        return;
    }
    if (posix::crashedOnMainThread()) {
        work();
    } else {
        threads_.callOnMainThread(work, kCrashWait);
    }
    posix::crashReportProgress();
}

// The log's text control is a read-only view that only appends: standard error is one.
void SdlHost::appendToTextControl(platform::WindowHandle, const char* text) {
    std::string line = terminalText(text);
    if (line.find("runtime error #") != std::string::npos && silentNoticePending_.exchange(false)) {
        line += "no audio device: the game runs silent\n";
    }
    const std::lock_guard<std::mutex> guard(logMutex_);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

// On the main thread, through the window manager's showCursor.
void SdlHost::cursorCountChanged(int count) {
    SDL_ShowCursor(count >= 0 ? SDL_ENABLE : SDL_DISABLE);
}

// The box is shown by the main thread, where SDL's boxes belong; the text also goes to standard
// error (in a crash report the signal handler has written it already), and only there where the
// desktop cannot show a box. A box that cannot be shown is left out.
int SdlHost::messageBox(platform::WindowHandle, const char* text, const char* caption, std::uint32_t type) {
    const bool error = (type & 0xF0) == 0x10;  // MB_ICONERROR
    const bool crashReport = posix::crashReportRunning();
    if (!crashReport) {
        const std::lock_guard<std::mutex> guard(logMutex_);
        std::fprintf(stderr, "%s:%s\n", caption, text);
        std::fflush(stderr);
    }
    if (!desktopShowsMessageBoxes()) {
        return 1;
    }
    if (crashReport) {
        posix::crashReportShowsBox();
    }
    const std::uint32_t flags = error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    bool taken = false;
    onMainThread([&] {
        taken = true;
        if (SDL_ShowSimpleMessageBox(flags, caption, text, nullptr) != 0) {
            std::fprintf(stderr, "sdl: cannot show the message box: %s\n", SDL_GetError());
        }
    });
    if (!taken) {
        // The main thread could not take it in time (it is the one that is stuck): shown from here.
        if (SDL_ShowSimpleMessageBox(flags, caption, text, nullptr) != 0) {
            std::fprintf(stderr, "sdl: cannot show the message box: %s\n", SDL_GetError());
        }
    }
    return 1;  // IDOK
}

// The windowed-mode notice: the white fill goes into the picture; the text, which has no font
// here, goes to standard error once.
platform::DeviceContextHandle SdlHost::getDeviceContext(platform::WindowHandle) {
    ThreadControl::checkpoint();
    return reinterpret_cast<platform::DeviceContextHandle>(static_cast<std::uintptr_t>(1));
}

void SdlHost::fillWhite(platform::DeviceContextHandle, std::int32_t x, std::int32_t y, std::int32_t width,
                        std::int32_t height) {
    framePresented(frames_.fillWhite(x, y, width, height));
}

void SdlHost::setBackgroundColour(platform::DeviceContextHandle, std::uint32_t) {}

void SdlHost::setTextColour(platform::DeviceContextHandle, std::uint32_t) {}

void SdlHost::textOut(platform::DeviceContextHandle, std::int32_t, std::int32_t, const char* text,
                      std::int32_t length) {
    const std::lock_guard<std::mutex> guard(logMutex_);
    if (!noticeShown_) {
        noticeShown_ = true;
        std::fprintf(stderr, "%.*s\n", static_cast<int>(length), text);
    }
}

void SdlHost::releaseDeviceContext(platform::WindowHandle, platform::DeviceContextHandle) {}

std::uint32_t SdlHost::codeAddress(const void* returnAddress) {
    return posix::imageAddress(returnAddress);
}

void SdlHost::framePresented(bool wake) {
    if (!wake) {
        return;
    }
    SDL_Event event{};
    event.type = frameEvent_;
    SDL_PushEvent(&event);
    eventWait_.wake();
}

}  // namespace sdl
