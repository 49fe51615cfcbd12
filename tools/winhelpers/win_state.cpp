// win_state: prints a window's show state, styles, rectangle and owning process.
#include "helper_common.h"

#include <cstdio>

namespace {

constexpr char usage[] =
    "HWND\n"
    "  prints the lines\n"
    "    visible 0|1\n    foreground 0|1\n    iconic 0|1\n    zoomed 0|1\n    style 0xSTYLE\n    exstyle 0xSTYLE\n"
    "    rect LEFT TOP RIGHT BOTTOM\n    client WIDTH HEIGHT\n    process PID\n    thread TID";

}  // namespace

int main(int argc, char** argv) {
    winhelpers::setUpOutput();
    const char* helper = "win_state";
    HWND window = nullptr;
    if (argc != 2 || !winhelpers::parseWindow(argv[1], window)) {
        return winhelpers::usageError(helper, usage);
    }
    if (!IsWindow(window)) {
        return winhelpers::failure(helper, "no window " + winhelpers::formatHandle(window));
    }
    RECT rect = {};
    GetWindowRect(window, &rect);
    RECT client = {};
    GetClientRect(window, &client);
    DWORD processId = 0;
    DWORD threadId = GetWindowThreadProcessId(window, &processId);
    std::printf("visible %d\n", IsWindowVisible(window) ? 1 : 0);
    std::printf("foreground %d\n", GetForegroundWindow() == window ? 1 : 0);
    std::printf("iconic %d\n", IsIconic(window) ? 1 : 0);
    std::printf("zoomed %d\n", IsZoomed(window) ? 1 : 0);
    std::printf("style 0x%08lX\n", static_cast<unsigned long>(GetWindowLongA(window, GWL_STYLE)));
    std::printf("exstyle 0x%08lX\n", static_cast<unsigned long>(GetWindowLongA(window, GWL_EXSTYLE)));
    std::printf("rect %ld %ld %ld %ld\n", rect.left, rect.top, rect.right, rect.bottom);
    std::printf("client %ld %ld\n", client.right - client.left, client.bottom - client.top);
    std::printf("process %lu\n", static_cast<unsigned long>(processId));
    std::printf("thread %lu\n", static_cast<unsigned long>(threadId));
    return 0;
}
