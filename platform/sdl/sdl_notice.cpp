// The SDL host's windowed-mode notice.
#include "platform/sdl/sdl_notice.h"

#include <cstdio>
#include <mutex>

#include "platform/sdl/sdl_host.h"

namespace sdl {

// The windowed-mode notice: the white fill goes into the picture; the text, which has no font
// here, goes to standard error once.
platform::DeviceContextHandle SdlNotice::getDeviceContext(platform::WindowHandle) {
    ThreadControl::checkpoint();
    return reinterpret_cast<platform::DeviceContextHandle>(static_cast<std::uintptr_t>(1));
}

void SdlNotice::fillWhite(platform::DeviceContextHandle, std::int32_t x, std::int32_t y, std::int32_t width,
                          std::int32_t height) {
    host_.framePresented(host_.frames().fillWhite(x, y, width, height));
}

void SdlNotice::setBackgroundColour(platform::DeviceContextHandle, std::uint32_t) {}

void SdlNotice::setTextColour(platform::DeviceContextHandle, std::uint32_t) {}

void SdlNotice::textOut(platform::DeviceContextHandle, std::int32_t, std::int32_t, const char* text,
                        std::int32_t length) {
    const std::lock_guard<std::mutex> guard(host_.logMutex());
    if (!noticeShown_) {
        noticeShown_ = true;
        std::fprintf(stderr, "%.*s\n", static_cast<int>(length), text);
    }
}

void SdlNotice::releaseDeviceContext(platform::WindowHandle, platform::DeviceContextHandle) {}

}  // namespace sdl
