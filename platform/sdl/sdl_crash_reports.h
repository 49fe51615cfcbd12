// The crash report port on SDL: the fatal signals through platform/posix, SDL's message boxes
// shown by the main thread (the text always on standard error too), code addresses as offsets into
// the program.
#pragma once

#include <cstdint>

#include "platform/crash_report_port.h"

namespace sdl {

class SdlHost;

class SdlCrashReports final : public platform::CrashReportPort {
public:
    explicit SdlCrashReports(SdlHost& host) : host_(host) {}

    void installCrashHandler(platform::CrashHandler handler) override;
    int messageBox(platform::WindowHandle owner, const char* text, const char* caption, std::uint32_t type) override;
    std::uint32_t codeAddress(const void* returnAddress) override;

private:
    SdlHost& host_;
};

}  // namespace sdl
