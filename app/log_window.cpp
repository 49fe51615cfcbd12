// The event log's window: its text control, which the event log appends its lines to.
#include "app/log_window.h"

#include "core/core_state.h"
#include "core/event_log.h"
#include "platform/platform.h"

namespace {

constexpr std::uint32_t kEditStyle = 0x50200884;  // child, visible, vertical scroll, read-only, multi-line

}  // namespace

void LogWindow::handleMessage(platform::WindowHandle window, std::uint32_t message, platform::WParam,
                              platform::LParam) {
    if (message != platform::wm::create) {
        return;
    }
    platform::WindowPort& windows = platform::windows();
    const platform::Rect client = windows.clientRect(window);
    coreState().logEdit =
        windows.createWindow(0, "EDIT", nullptr, kEditStyle, 0, 0, client.right, client.bottom, window, nullptr);
    windows.sendMessage(coreState().logEdit, platform::em::limitText, 0, 0);
    windows.sendMessage(coreState().logEdit, platform::wm::setFont, 0, 0);
    logPrintf("event log created\r\n");
}
