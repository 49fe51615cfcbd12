// win_command: posts (or sends) WM_COMMAND with a command identifier to a window.
#include "helper_common.h"

#include <cstring>

namespace {

constexpr char usage[] =
    "HWND ID [--send]\n"
    "  posts WM_COMMAND (wParam = ID, lParam = 0), as a menu does; --send waits for the window\n"
    "  to handle it (at most 5 s), which blocks while it shows a modal box";

}  // namespace

int main(int argc, char** argv) {
    winhelpers::setUpOutput();
    const char* helper = "win_command";
    HWND window = nullptr;
    unsigned long id = 0;
    if (argc < 3 || argc > 4 || !winhelpers::parseWindow(argv[1], window) || !winhelpers::parseNumber(argv[2], id) ||
        id > 0xFFFF || (argc == 4 && std::strcmp(argv[3], "--send") != 0)) {
        return winhelpers::usageError(helper, usage);
    }
    if (!IsWindow(window)) {
        return winhelpers::failure(helper, "no window " + winhelpers::formatHandle(window));
    }
    WPARAM wParam = MAKEWPARAM(id, 0);
    if (argc == 4) {
        DWORD_PTR result = 0;
        if (!SendMessageTimeoutA(window, WM_COMMAND, wParam, 0, SMTO_ABORTIFHUNG, 5000, &result)) {
            return winhelpers::failure(helper, "the window did not handle WM_COMMAND in time");
        }
    } else if (!PostMessageA(window, WM_COMMAND, wParam, 0)) {
        return winhelpers::failure(helper, "PostMessageA failed");
    }
    return 0;
}
