// The SDL host's crash handler, message boxes and code addresses.
#include "platform/sdl/sdl_crash_reports.h"

#include <SDL.h>

#include <cstdio>
#include <mutex>

#include "platform/posix/code_address.h"
#include "platform/posix/crash_signals.h"
#include "platform/sdl/message_box.h"
#include "platform/sdl/sdl_host.h"

namespace sdl {

void SdlCrashReports::installCrashHandler(platform::CrashHandler handler) {
    posix::identifyCrashThreads(&ThreadControl::self, ThreadControl::mainThread());
    posix::installCrashSignals(handler);
}

// The box is shown by the main thread, where SDL's boxes belong; the text also goes to standard
// error (in a crash report the signal handler has written it already), and only there where the
// desktop cannot show a box. A box that cannot be shown is left out.
int SdlCrashReports::messageBox(platform::WindowHandle, const char* text, const char* caption, std::uint32_t type) {
    const bool error = (type & 0xF0) == 0x10;  // MB_ICONERROR
    const bool crashReport = posix::crashReportRunning();
    if (!crashReport) {
        const std::lock_guard<std::mutex> guard(host_.logMutex());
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
    host_.onMainThread([&] {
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

std::uint32_t SdlCrashReports::codeAddress(const void* returnAddress) {
    return posix::imageAddress(returnAddress);
}

}  // namespace sdl
