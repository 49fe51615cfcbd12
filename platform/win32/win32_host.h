// The Windows host: every operation of the game's ports as the one Win32 call it names.
#pragma once

#include <windows.h>

#include "platform/crash_report_port.h"
#include "platform/notice_port.h"
#include "platform/process_port.h"
#include "platform/thread_port.h"
#include "platform/window_port.h"

namespace win32 {

class Win32Host final : public platform::ProcessPort,
                        public platform::ThreadPort,
                        public platform::WindowPort,
                        public platform::NoticePort,
                        public platform::CrashReportPort {
public:
    // platform::ProcessPort
    void setErrorMode(std::uint32_t mode) override;
    void sleep(std::uint32_t milliseconds) override;
    std::uint64_t readTimeStampCounter() override;
    bool queryPerformanceFrequency(std::uint64_t& frequency) override;
    bool queryPerformanceCounter(std::uint64_t& count) override;
    void cpuVendor(char (&text)[13]) override;

    // platform::ThreadPort
    platform::ThreadHandle startThread(platform::ThreadRoutine routine, void* argument) override;
    platform::ThreadHandle currentThread() override;
    void setThreadPriority(platform::ThreadHandle thread, int priority) override;
    void stopThread(platform::ThreadHandle thread) override;
    platform::LockHandle createLock() override;
    void enterLock(platform::LockHandle lock) override;
    void leaveLock(platform::LockHandle lock) override;

    // platform::WindowPort
    void registerWindowClass(platform::WindowProcedure procedure) override;
    platform::WindowHandle createWindow(std::uint32_t exStyle, const char* className, const char* title,
                                        std::uint32_t style, std::int32_t x, std::int32_t y, std::int32_t width,
                                        std::int32_t height, platform::WindowHandle parent,
                                        void* creationData) override;
    void* creationData(platform::LParam ncCreateParameter) override;
    void setWindowUserData(platform::WindowHandle window, void* data) override;
    void* windowUserData(platform::WindowHandle window) override;
    std::intptr_t defaultWindowProcedure(platform::WindowHandle window, std::uint32_t message, platform::WParam wParam,
                                         platform::LParam lParam) override;
    platform::WindowPos readWindowPos(platform::LParam windowPos) override;
    void writeWindowPos(platform::LParam windowPos, const platform::WindowPos& value) override;
    platform::Rect clientRect(platform::WindowHandle window) override;
    platform::Rect windowRect(platform::WindowHandle window) override;
    platform::Point clientToScreen(platform::WindowHandle window, platform::Point point) override;
    void setWindowStyle(platform::WindowHandle window, std::uint32_t style) override;
    void setWindowPos(platform::WindowHandle window, std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy,
                      std::uint32_t flags) override;
    void showWindow(platform::WindowHandle window, int command) override;
    bool isIconic(platform::WindowHandle window) override;
    void postMessage(platform::WindowHandle window, std::uint32_t message, platform::WParam wParam,
                     platform::LParam lParam) override;
    std::intptr_t sendMessage(platform::WindowHandle window, std::uint32_t message, platform::WParam wParam,
                              platform::LParam lParam) override;
    void postQuitMessage(int exitCode) override;
    int getMessage(platform::Message& message) override;
    void translateMessage(const platform::Message& message) override;
    void dispatchMessage(const platform::Message& message) override;

    void appendToTextControl(platform::WindowHandle control, const char* text) override;
    int showCursor(bool show) override;

    // platform::NoticePort
    platform::DeviceContextHandle getDeviceContext(platform::WindowHandle window) override;
    void fillWhite(platform::DeviceContextHandle dc, std::int32_t x, std::int32_t y, std::int32_t width,
                   std::int32_t height) override;
    void setBackgroundColour(platform::DeviceContextHandle dc, std::uint32_t colour) override;
    void setTextColour(platform::DeviceContextHandle dc, std::uint32_t colour) override;
    void textOut(platform::DeviceContextHandle dc, std::int32_t x, std::int32_t y, const char* text,
                 std::int32_t length) override;
    void releaseDeviceContext(platform::WindowHandle window, platform::DeviceContextHandle dc) override;

    // platform::CrashReportPort
    void installCrashHandler(platform::CrashHandler handler) override;
    int messageBox(platform::WindowHandle owner, const char* text, const char* caption, std::uint32_t type) override;
    std::uint32_t codeAddress(const void* returnAddress) override;

private:
    // The last message GetMessageA gave, so that TranslateMessage and DispatchMessageA see it whole
    // (time and cursor position included). Only the main thread runs the message loop.
    MSG lastMessage_{};
};

// Conversions between the port's handles and the Win32 ones.
inline HWND toWindow(platform::WindowHandle window) {
    return reinterpret_cast<HWND>(window);
}
inline platform::WindowHandle fromWindow(HWND window) {
    return reinterpret_cast<platform::WindowHandle>(window);
}
inline HDC toDeviceContext(platform::DeviceContextHandle dc) {
    return reinterpret_cast<HDC>(dc);
}
inline HANDLE toThread(platform::ThreadHandle thread) {
    return reinterpret_cast<HANDLE>(thread);
}

}  // namespace win32
