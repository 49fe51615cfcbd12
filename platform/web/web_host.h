// The browser's machine: the game's threads as fibers on the page's one thread, on real time; the
// window manager, the one lock, the clocks, the notice and the crash report. When every fiber
// waits, the page has control until the first is due.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/crash_report_port.h"
#include "platform/emulation/fiber_locks.h"
#include "platform/emulation/fiber_scheduler.h"
#include "platform/emulation/window_manager.h"
#include "platform/notice_port.h"
#include "platform/process_port.h"
#include "platform/thread_port.h"

namespace web {

class WebHost final : public platform::ProcessPort,
                      public platform::ThreadPort,
                      public platform::NoticePort,
                      public platform::CrashReportPort,
                      private emulation::WindowSystem,
                      private emulation::RealTime {
public:
    WebHost();

    // Runs the body as the main thread; returns when it returns and every other thread has ended.
    void run(const std::function<void()>& body);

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

    // platform::NoticePort: the windowed-mode notice goes to the console.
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

    emulation::WindowManager& windows() { return windows_; }
    bool mainWindowActive() const;

    // The devices' waits: sleeping in nanoseconds, and waiting for the page's next animation
    // frame (the vertical blank).
    void sleepNanoseconds(std::uint64_t nanoseconds);
    void waitForAnimationFrame();
    std::uint64_t time() const { return scheduler_.now(); }

private:
    // emulation::RealTime
    std::uint64_t now() override;
    void waitUntil(std::uint64_t time) override;

    // emulation::WindowSystem
    void windowCreated(emulation::EmulatedWindow& window) override;
    void messagePosted() override;
    void waitForMessages() override;
    void appendToTextControl(platform::WindowHandle control, const char* text) override;

    emulation::FiberScheduler scheduler_{this};
    emulation::WindowManager windows_{*this, emulation::FrameMetrics{3, 22, 24, true}};
    emulation::FiberLocks locks_{scheduler_};
    std::uint32_t mainWindow_ = 0;
    std::string logLine_;  // the event log's line being written
    std::string notice_;
    int frameWaiter_ = -1;  // the fiber that waits for the next animation frame
    std::uint32_t framesSeen_ = 0;
    double startMilliseconds_ = 0;
};

}  // namespace web
