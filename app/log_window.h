// The event log's window: a top-level window filled by a read-only multi-line text control.
#pragma once

#include "app/window_object.h"

class LogWindow final : public WindowObject {
public:
    // Creates the text control on WM_CREATE and logs the first line; nothing else.
    void handleMessage(platform::WindowHandle window, std::uint32_t message, platform::WParam wParam,
                       platform::LParam lParam) override;
};
