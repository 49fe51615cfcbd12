// An emulated window manager for platforms without window messages: windows with frames, the
// window class's procedure, the message queue, the default procedure and what the user does to a
// window (move, minimize, focus, close), all delivered as the messages the game handles. It is the
// game's window port on those platforms.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/window_port.h"
#include "platform/window_types.h"

namespace emulation {

struct EmulatedWindow {
    std::uint32_t id = 0;
    std::string className;
    std::string title;
    std::uint32_t style = 0;
    std::uint32_t frameStyle = 0;  // the style the frame was last laid out for (creation, SWP_FRAMECHANGED)
    std::int32_t x = 0, y = 0, width = 0, height = 0;  // outer rectangle
    std::uint32_t parent = 0;
    void* userData = nullptr;
    bool alive = true;
    bool visible = false;
    bool iconic = false;
    std::string text;  // a text control's contents, where the platform keeps them
};

// The frame a captioned window gets, and where CW_USEDEFAULT puts a window.
struct FrameMetrics {
    std::int32_t border = 0;   // each side of a captioned window
    std::int32_t caption = 0;  // caption bar plus top border
    std::int32_t defaultPosition = 0;
    bool activateOnShow = true;  // showing a top-level window gives it the focus
};

// What the platform adds to the window manager.
class WindowSystem {
public:
    // Notable calls, for a platform that records them; traceCall is only called while tracing() is true.
    virtual bool tracing() const { return false; }
    virtual void traceCall(const std::string& line) { (void)line; }
    // A window was created and is about to get its first messages.
    virtual void windowCreated(EmulatedWindow& window) { (void)window; }
    // The program changed a window: its place, size, style, visibility or life.
    virtual void windowChanged(const EmulatedWindow& window) { (void)window; }
    // The focus moved to this window (0: none).
    virtual void activeWindowChanged(std::uint32_t id) { (void)id; }
    // A message was posted, possibly from another thread: wake the thread waiting for messages.
    virtual void messagePosted() = 0;
    // The queue is empty: wait until something is posted or the platform has events to turn into
    // messages. May throw to end the waiting thread.
    virtual void waitForMessages() = 0;

    // Runs window work on the thread that owns the windows and returns once it is done; a platform
    // whose window calls may come from other threads hands the work over to that thread.
    virtual void onWindowThread(const std::function<void()>& work) { work(); }
    // A call that any thread may make begins (isIconic, clientToScreen, postMessage).
    virtual void anyThreadCall() {}
    // The program asked whether a window is minimized (the frame loop asks once per pass).
    virtual void iconicAsked() {}
    // The message loop asks for its next message.
    virtual void messageWanted() {}
    // A message posted to no window (a thread message) is dispatched.
    virtual void threadMessage(const platform::Message& message) { (void)message; }
    // The program showed or hid a window; the window manager has applied it.
    virtual void windowShown(platform::WindowHandle window, int command) {
        (void)window;
        (void)command;
    }
    // The cursor's display count changed: it shows while the count is 0 or more.
    virtual void cursorCountChanged(int count) { (void)count; }
    // Text was appended to a text control, from any thread: it shows where the platform shows the
    // control's text, in the order written.
    virtual void appendToTextControl(platform::WindowHandle control, const char* text) = 0;

protected:
    ~WindowSystem() = default;
};

// The window work runs on the thread that owns the windows (WindowSystem::onWindowThread);
// isIconic, clientToScreen, postMessage and appendToTextControl may be called from any thread.
class WindowManager final : public platform::WindowPort {
public:
    static constexpr const char* kClassName = "KP5$wnd";  // the one class the game registers

    WindowManager(WindowSystem& system, FrameMetrics metrics) : system_(system), metrics_(metrics) {}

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
    // 1 with the next message; 0 once the queue is empty after the quit message was posted.
    int getMessage(platform::Message& message) override;
    void translateMessage(const platform::Message& message) override;  // no character messages
    void dispatchMessage(const platform::Message& message) override;
    void appendToTextControl(platform::WindowHandle control, const char* text) override;
    int showCursor(bool show) override;

    // What the user does. Each is ignored for a window that no longer exists.
    void userMinimize(platform::WindowHandle window);
    void userRestore(platform::WindowHandle window);
    void userActivate(platform::WindowHandle window);
    void userDeactivate(platform::WindowHandle focusTo);  // the focus moves to focusTo (null: none of ours)
    void userMove(platform::WindowHandle window, std::int32_t x, std::int32_t y);
    void userClose(platform::WindowHandle window);

    // Queries for the platform's devices.
    EmulatedWindow* find(platform::WindowHandle window);
    static platform::WindowHandle handleOf(const EmulatedWindow& window);
    platform::WindowHandle handleOfId(std::uint32_t id) const;
    bool windowVisible(platform::WindowHandle window) const;  // visible and not minimized, any thread
    std::uint32_t activeWindow() const { return activeWindow_; }
    bool hasTextChild(const EmulatedWindow& window) const;  // a child of the "EDIT" class
    const std::vector<std::unique_ptr<EmulatedWindow>>& windows() const { return windows_; }

private:
    // What other threads may ask about a window, kept as each change is made.
    struct WindowState {
        std::int32_t clientX = 0, clientY = 0;  // the client area's top-left corner on the screen
        bool visible = false;
        bool iconic = false;
    };

    // Runs work through WindowSystem::onWindowThread and hands back its result.
    template <typename Work>
    auto onWindowThread(Work&& work) {
        using Result = decltype(work());
        if constexpr (std::is_void_v<Result>) {
            system_.onWindowThread(work);
        } else {
            Result result{};
            system_.onWindowThread([&] { result = work(); });
            return result;
        }
    }
    platform::WindowHandle create(const char* className, const char* title, std::uint32_t style, std::int32_t x,
                                  std::int32_t y, std::int32_t width, std::int32_t height,
                                  platform::WindowHandle parent, void* creationData);
    std::intptr_t defaultProcedure(platform::WindowHandle window, std::uint32_t message);
    void show(platform::WindowHandle window, int command);
    void keepState(const EmulatedWindow& window);
    void changed(const EmulatedWindow& window);  // keeps its state and tells the platform
    std::intptr_t deliver(EmulatedWindow& window, std::uint32_t message, platform::WParam wParam,
                          platform::LParam lParam);
    void applyWindowPos(EmulatedWindow& window, platform::WindowPos pos);
    void activate(EmulatedWindow* window);
    void destroyWindow(EmulatedWindow& window);
    std::int32_t borderWidth(const EmulatedWindow& window) const;
    std::int32_t captionHeight(const EmulatedWindow& window) const;
    platform::Rect clientArea(const EmulatedWindow& window) const;  // the client rectangle, at 0,0
    void trace(const std::string& line) {
        if (system_.tracing()) {
            system_.traceCall(line);
        }
    }

    WindowSystem& system_;
    FrameMetrics metrics_;
    std::vector<std::unique_ptr<EmulatedWindow>> windows_;
    platform::WindowProcedure windowProcedure_ = nullptr;
    std::uint32_t activeWindow_ = 0;
    std::mutex queueMutex_;
    std::deque<platform::Message> queue_;
    bool quitPosted_ = false;
    mutable std::mutex statesMutex_;
    std::map<platform::WindowHandle, WindowState> states_;
    int cursorCount_ = 0;
};

}  // namespace emulation
