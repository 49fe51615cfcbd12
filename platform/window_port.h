// Windows and their messages: the window class, creating and placing windows, the message queue,
// the event log's text control and the cursor. Each operation is one platform call; the Windows
// platform makes exactly that call.
#pragma once

#include <cstdint>

#include "platform/window_types.h"

namespace platform {

using WindowProcedure = std::intptr_t (*)(WindowHandle window, std::uint32_t message, WParam wParam, LParam lParam);

class WindowPort {
public:
    virtual void registerWindowClass(WindowProcedure procedure) = 0;  // RegisterClassExA "KP5$wnd"
    virtual WindowHandle createWindow(std::uint32_t exStyle, const char* className, const char* title,
                                      std::uint32_t style, std::int32_t x, std::int32_t y, std::int32_t width,
                                      std::int32_t height, WindowHandle parent,
                                      void* creationData) = 0;            // CreateWindowExA
    virtual void* creationData(LParam ncCreateParameter) = 0;             // CREATESTRUCT::lpCreateParams
    virtual void setWindowUserData(WindowHandle window, void* data) = 0;  // SetWindowLongA(GWL_USERDATA)
    virtual void* windowUserData(WindowHandle window) = 0;                // GetWindowLongA(GWL_USERDATA)
    virtual std::intptr_t defaultWindowProcedure(WindowHandle window, std::uint32_t message, WParam wParam,
                                                 LParam lParam) = 0;  // DefWindowProcA
    virtual WindowPos readWindowPos(LParam windowPos) = 0;            // the WINDOWPOS lParam points to
    virtual void writeWindowPos(LParam windowPos, const WindowPos& value) = 0;
    virtual Rect clientRect(WindowHandle window) = 0;                           // GetClientRect
    virtual Rect windowRect(WindowHandle window) = 0;                           // GetWindowRect
    virtual Point clientToScreen(WindowHandle window, Point point) = 0;         // ClientToScreen
    virtual void setWindowStyle(WindowHandle window, std::uint32_t style) = 0;  // SetWindowLongA(GWL_STYLE)
    virtual void setWindowPos(WindowHandle window, std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy,
                              std::uint32_t flags) = 0;             // SetWindowPos, no z-order
    virtual void showWindow(WindowHandle window, int command) = 0;  // ShowWindow
    virtual bool isIconic(WindowHandle window) = 0;                 // IsIconic
    virtual void postMessage(WindowHandle window, std::uint32_t message, WParam wParam,
                             LParam lParam) = 0;  // PostMessageA
    virtual std::intptr_t sendMessage(WindowHandle window, std::uint32_t message, WParam wParam,
                                      LParam lParam) = 0;  // SendMessageA
    virtual void postQuitMessage(int exitCode) = 0;        // PostQuitMessage
    virtual int getMessage(Message& message) = 0;          // GetMessageA: 0 at WM_QUIT
    virtual void translateMessage(const Message& message) = 0;
    virtual void dispatchMessage(const Message& message) = 0;

    // Appends text at the end of a text control and returns once it is there: EM_SETSEL (-2, -2)
    // and EM_REPLACESEL (0, text), sent. From a thread other than the control's own it hands the
    // text over without waiting for that thread, so that a thread holding the App lock never waits
    // for a main thread that waits for the lock. Lines keep the order in which they were written.
    virtual void appendToTextControl(WindowHandle control, const char* text) = 0;

    // Cursor.
    virtual int showCursor(bool show) = 0;  // ShowCursor

protected:
    ~WindowPort() = default;
};

}  // namespace platform
