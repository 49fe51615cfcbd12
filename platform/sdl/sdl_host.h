// The game's host on SDL: the window system (the emulated windows mapped onto one SDL window,
// SDL's events as window messages and key states, the event log on standard error, the cursor),
// and beside it one part per port it serves: the process (sdl_process.h), the threads
// (sdl_threads.h), the notice (sdl_notice.h) and the crash report (sdl_crash_reports.h).
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "platform/emulation/window_manager.h"
#include "platform/posix/event_wait.h"
#include "platform/sdl/screen.h"
#include "platform/sdl/sdl_crash_reports.h"
#include "platform/sdl/sdl_notice.h"
#include "platform/sdl/sdl_process.h"
#include "platform/sdl/sdl_threads.h"
#include "platform/sdl/thread_control.h"
#include "platform/x11/direct_present.h"

union SDL_Event;

namespace sdl {

class SdlHost final : private emulation::WindowSystem {
public:
    // Call on the main thread after SDL_Init with the video subsystem.
    SdlHost();
    ~SdlHost();
    // True when the game's window or its renderer could not be made: the game was then closed.
    bool windowFailed() const { return windowFailed_; }

    // The ports.
    platform::ProcessPort& process() { return process_; }
    platform::ThreadPort& threadPort() { return threadPort_; }
    platform::NoticePort& notice() { return notice_; }
    platform::CrashReportPort& crashReports() { return crashReports_; }
    // The window port: the shared window manager.
    emulation::WindowManager& windows() { return windows_; }

    // For the devices.
    ThreadControl& threads() { return threads_; }
    Screen& screen() { return screen_; }  // main thread only
    FrameExchange& frames() { return frames_; }
    x11::DirectPresenter& presenter() { return presenter_; }
    // Hands a presented frame to the main thread.
    void framePresented(bool wake);
    // Runs work on the main thread (at once when already there); with a limit in a crash report.
    void onMainThread(const std::function<void()>& work);
    // The emulated window that the SDL window shows, if it exists and is in front.
    platform::WindowHandle screenWindow() const { return screenWindow_.load(std::memory_order_relaxed); }
    bool screenWindowActive() const;
    // Visible and not minimized, any thread.
    bool windowVisible(platform::WindowHandle window) const { return windows_.windowVisible(window); }
    // The key state by key code, bit 7 while down, any thread.
    std::uint8_t keyState(std::uint8_t code) const { return keys_[code].load(std::memory_order_relaxed); }
    // No audio device opened at the sound set-up: the log line of that failure is followed by a
    // plain one saying that the game runs silent.
    void noAudioDevice() { silentNoticePending_.store(true, std::memory_order_relaxed); }
    // Held while a line goes to standard error, any thread.
    std::mutex& logMutex() { return logMutex_; }
    // True once the audio device has been lost (until the sound buffer restores it).
    std::atomic<bool> audioLost{false};

private:
    // emulation::WindowSystem
    void windowChanged(const emulation::EmulatedWindow& window) override;
    void activeWindowChanged(std::uint32_t id) override;
    void messagePosted() override;
    void waitForMessages() override;
    void onWindowThread(const std::function<void()>& work) override;
    void anyThreadCall() override;
    void windowShown(platform::WindowHandle window, int command) override;
    void cursorCountChanged(int count) override;
    void appendToTextControl(platform::WindowHandle control, const char* text) override;

    void handleEvent(const SDL_Event& event);
    void handleWindowEvent(const SDL_Event& event);
    void refreshKey(std::uint8_t code);
    void clearKeys();
    void syncScreen(const emulation::EmulatedWindow& window);

    ThreadControl threads_;
    emulation::WindowManager windows_;
    x11::DirectPresenter presenter_;  // outlives the screen, which points at it
    Screen screen_;
    FrameExchange frames_;
    posix::EventWait eventWait_;
    std::uint32_t wakeEvent_ = 0;   // SDL user event: a message was posted or a call handed over
    std::uint32_t frameEvent_ = 0;  // SDL user event: a frame waits
    std::atomic<platform::WindowHandle> screenWindow_{nullptr};
    std::atomic<std::uint32_t> activeWindow_{0};
    std::uint32_t screenWindowId_ = 0;                    // its emulated id (main thread)
    std::map<std::uint32_t, std::uint32_t> textWindows_;  // emulated windows shown as text on standard error
    std::array<std::atomic<std::uint8_t>, 256> keys_{};
    std::mutex logMutex_;
    std::atomic<bool> silentNoticePending_{false};
    bool windowFailed_ = false;
    platform::WindowHandle windowToClose_ = nullptr;  // a window shown without an SDL window (main thread)
    SdlProcess process_{threads_};
    SdlThreads threadPort_{threads_};
    SdlNotice notice_{*this};
    SdlCrashReports crashReports_{*this};
};

}  // namespace sdl
