// The SDL host: its parts, work handed to the main thread, the cursor and the event log.
#include "platform/sdl/sdl_host.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/posix/crash_signals.h"

namespace sdl {

namespace {

// True when SDL's video shows its windows through X11.
bool videoOnX11() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::strcmp(driver, "x11") == 0;
}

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
        threads_.callOnMainThread(work, kCrashReportWait);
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
