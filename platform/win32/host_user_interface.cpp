// The cursor, the message box, the GDI calls of the windowed-mode notice and code addresses.
#include "platform/win32/thread_records.h"
#include "platform/win32/win32_host.h"

namespace win32 {

int Win32Host::showCursor(bool show) {
    PlatformCall call;
    return ShowCursor(show ? TRUE : FALSE);
}

int Win32Host::messageBox(platform::WindowHandle owner, const char* text, const char* caption, std::uint32_t type) {
    return MessageBoxA(toWindow(owner), text, caption, type);
}

platform::DeviceContextHandle Win32Host::getDeviceContext(platform::WindowHandle window) {
    PlatformCall call;
    return reinterpret_cast<platform::DeviceContextHandle>(GetDC(toWindow(window)));
}

void Win32Host::fillWhite(platform::DeviceContextHandle dc, std::int32_t x, std::int32_t y, std::int32_t width,
                          std::int32_t height) {
    PlatformCall call;
    BitBlt(toDeviceContext(dc), x, y, width, height, nullptr, 0, 0, WHITENESS);
}

void Win32Host::setBackgroundColour(platform::DeviceContextHandle dc, std::uint32_t colour) {
    PlatformCall call;
    SetBkColor(toDeviceContext(dc), colour);
}

void Win32Host::setTextColour(platform::DeviceContextHandle dc, std::uint32_t colour) {
    PlatformCall call;
    SetTextColor(toDeviceContext(dc), colour);
}

void Win32Host::textOut(platform::DeviceContextHandle dc, std::int32_t x, std::int32_t y, const char* text,
                        std::int32_t length) {
    PlatformCall call;
    TextOutA(toDeviceContext(dc), x, y, text, length);
}

void Win32Host::releaseDeviceContext(platform::WindowHandle window, platform::DeviceContextHandle dc) {
    PlatformCall call;
    ReleaseDC(toWindow(window), toDeviceContext(dc));
}

// Code runs where it was loaded, so the return address is the code address itself.
std::uint32_t Win32Host::codeAddress(const void* returnAddress) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(returnAddress));
}

}  // namespace win32
