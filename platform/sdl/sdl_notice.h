// The notice port on SDL: the windowed-mode notice's white fill goes into the picture, its text
// (there is no font here) to standard error, once.
#pragma once

#include <cstdint>

#include "platform/notice_port.h"

namespace sdl {

class SdlHost;

class SdlNotice final : public platform::NoticePort {
public:
    explicit SdlNotice(SdlHost& host) : host_(host) {}

    platform::DeviceContextHandle getDeviceContext(platform::WindowHandle window) override;
    void fillWhite(platform::DeviceContextHandle dc, std::int32_t x, std::int32_t y, std::int32_t width,
                   std::int32_t height) override;
    void setBackgroundColour(platform::DeviceContextHandle dc, std::uint32_t colour) override;
    void setTextColour(platform::DeviceContextHandle dc, std::uint32_t colour) override;
    void textOut(platform::DeviceContextHandle dc, std::int32_t x, std::int32_t y, const char* text,
                 std::int32_t length) override;
    void releaseDeviceContext(platform::WindowHandle window, platform::DeviceContextHandle dc) override;

private:
    SdlHost& host_;
    bool noticeShown_ = false;  // with the host's log mutex held
};

}  // namespace sdl
