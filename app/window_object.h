// A window and the object that owns it: every message of the window reaches the object's handler.
#pragma once

#include <cstdint>

#include "platform/window_types.h"

class WindowObject {
public:
    virtual void handleMessage(platform::WindowHandle window, std::uint32_t message, platform::WParam wParam,
                               platform::LParam lParam) = 0;

    platform::WindowHandle window = nullptr;  // set while the window is being created
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    const char* title = nullptr;

protected:
    ~WindowObject() = default;
};

// Registers the window class and creates the window bound to the object.
platform::WindowHandle createWindow(WindowObject& object, std::uint32_t exStyle, std::uint32_t style,
                                    platform::WindowHandle parent);

// The window procedure of the class: binds the object on WM_NCCREATE, hands every later message to
// it, and always lets the default procedure handle the message too.
std::intptr_t windowProc(platform::WindowHandle window, std::uint32_t message, platform::WParam wParam,
                         platform::LParam lParam);
