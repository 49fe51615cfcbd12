// The game's host on SDL: real threads with cooperative stops, the emulated windows mapped onto
// one SDL window, SDL's events as window messages and key states, the event log on standard
// error, the cursor and message boxes.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "platform/emulation/window_manager.h"
#include "platform/host.h"
#include "platform/sdl/screen.h"
#include "platform/sdl/thread_control.h"

union SDL_Event;

namespace sdl {

class SdlHost final : public platform::Host, private emulation::WindowSystem {
public:
    // Call on the main thread after SDL_Init with the video subsystem.
    SdlHost();
    ~SdlHost() override;

    // platform::Host
    void setErrorMode(std::uint32_t mode) override;
    void installCrashHandler(platform::CrashHandler handler) override;
    void sleep(std::uint32_t milliseconds) override;
    std::uint64_t readTimeStampCounter() override;
    bool queryPerformanceFrequency(std::uint64_t& frequency) override;
    bool queryPerformanceCounter(std::uint64_t& count) override;
    void cpuVendor(char (&text)[13]) override;
    platform::ThreadHandle startThread(platform::ThreadRoutine routine, void* argument) override;
    platform::ThreadHandle currentThread() override;
    void setThreadPriority(platform::ThreadHandle thread, int priority) override;
    void stopThread(platform::ThreadHandle thread) override;
    platform::LockHandle createLock() override;
    void enterLock(platform::LockHandle lock) override;
    void leaveLock(platform::LockHandle lock) override;
    void registerWindowClass(platform::WindowProcedure procedure) override;
    platform::WindowHandle createWindow(std::uint32_t exStyle, const char* className, const char* title, std::uint32_t style,
                                        std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                                        platform::WindowHandle parent, void* creationData) override;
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
    int messageBox(platform::WindowHandle owner, const char* text, const char* caption, std::uint32_t type) override;
    platform::DeviceContextHandle getDeviceContext(platform::WindowHandle window) override;
    void fillWhite(platform::DeviceContextHandle dc, std::int32_t x, std::int32_t y, std::int32_t width,
                   std::int32_t height) override;
    void setBackgroundColour(platform::DeviceContextHandle dc, std::uint32_t colour) override;
    void setTextColour(platform::DeviceContextHandle dc, std::uint32_t colour) override;
    void textOut(platform::DeviceContextHandle dc, std::int32_t x, std::int32_t y, const char* text,
                 std::int32_t length) override;
    void releaseDeviceContext(platform::WindowHandle window, platform::DeviceContextHandle dc) override;
    std::uint32_t codeAddress(const void* returnAddress) override;

    // For the devices.
    ThreadControl& threads() { return threads_; }
    Screen& screen() { return screen_; }            // main thread only
    FrameExchange& frames() { return frames_; }
    // Hands a presented frame to the main thread.
    void framePresented(bool wake);
    // Runs work on the main thread (at once when already there); with a limit in a crash report.
    void onMainThread(const std::function<void()>& work);
    // The emulated window that the SDL window shows, if it exists and is in front.
    platform::WindowHandle screenWindow() const { return screenWindow_.load(std::memory_order_relaxed); }
    bool screenWindowActive() const;
    bool windowVisible(platform::WindowHandle window) const;  // visible and not minimized, any thread
    // The key state by key code, bit 7 while down, any thread.
    std::uint8_t keyState(std::uint8_t code) const { return keys_[code].load(std::memory_order_relaxed); }
    // No audio device opened at the sound set-up: the log line of that failure is followed by a
    // plain one saying that the game runs silent.
    void noAudioDevice() { silentNoticePending_.store(true, std::memory_order_relaxed); }
    // True once the audio device has been lost (until the sound buffer restores it).
    std::atomic<bool> audioLost{false};

private:
    // emulation::WindowSystem
    void windowChanged(const emulation::EmulatedWindow& window) override;
    void activeWindowChanged(std::uint32_t id) override;
    void messagePosted() override;
    void waitForMessages() override;

    struct WindowState {
        std::int32_t x = 0, y = 0;
        bool visible = false;
        bool iconic = false;
    };

    void handleEvent(const SDL_Event& event);
    void handleWindowEvent(const SDL_Event& event);
    void refreshKey(std::uint8_t code);
    void clearKeys();
    void syncScreen(const emulation::EmulatedWindow& window);

    ThreadControl threads_;
    emulation::WindowManager windows_;
    Screen screen_;
    FrameExchange frames_;
    std::uint32_t wakeEvent_ = 0;   // SDL user event: a message was posted or a call handed over
    std::uint32_t frameEvent_ = 0;  // SDL user event: a frame waits
    std::atomic<platform::WindowHandle> screenWindow_{nullptr};
    std::atomic<std::uint32_t> activeWindow_{0};
    std::uint32_t screenWindowId_ = 0;  // its emulated id (main thread)
    std::map<std::uint32_t, std::uint32_t> textWindows_;  // emulated windows shown as text on standard error
    mutable std::mutex statesMutex_;
    std::map<platform::WindowHandle, WindowState> states_;  // what other threads may ask about a window
    std::array<std::atomic<std::uint8_t>, 256> keys_{};
    std::mutex logMutex_;
    std::atomic<bool> silentNoticePending_{false};
    int cursorCount_ = 0;
    bool noticeShown_ = false;
};

}  // namespace sdl
