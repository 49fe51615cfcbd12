// The windowed-mode notice: the device-context calls that paint it over the window when a
// present fails. Each operation is one platform call; the Windows platform makes exactly that call.
#pragma once

#include <cstdint>

#include "platform/window_types.h"

namespace platform {

class NoticePort {
public:
    virtual DeviceContextHandle getDeviceContext(WindowHandle window) = 0;  // GetDC
    virtual void fillWhite(DeviceContextHandle dc, std::int32_t x, std::int32_t y, std::int32_t width,
                           std::int32_t height) = 0;                                     // BitBlt WHITENESS
    virtual void setBackgroundColour(DeviceContextHandle dc, std::uint32_t colour) = 0;  // SetBkColor
    virtual void setTextColour(DeviceContextHandle dc, std::uint32_t colour) = 0;        // SetTextColor
    virtual void textOut(DeviceContextHandle dc, std::int32_t x, std::int32_t y, const char* text,
                         std::int32_t length) = 0;                                       // TextOutA
    virtual void releaseDeviceContext(WindowHandle window, DeviceContextHandle dc) = 0;  // ReleaseDC

protected:
    ~NoticePort() = default;
};

}  // namespace platform
