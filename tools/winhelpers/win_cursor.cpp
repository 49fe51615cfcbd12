// win_cursor: prints the cursor on screen now, or describes a cursor inside a window's process.
#include "helper_common.h"
#include "remote_probe.h"

#include <cstdio>

namespace {

constexpr char usage[] =
    "[HWND HANDLE]\n"
    "  without arguments: \"current HANDLE shown|hidden\", the cursor the system shows now;\n"
    "  with a window and a cursor handle: inside the window's process,\n"
    "    cursor HANDLE frames N rate JIFFIES hotspot X Y size W H\n"
    "  or \"cursor HANDLE invalid\" for a destroyed cursor, \"cursor none\" for 0";

}  // namespace

int main(int argc, char** argv) {
    winhelpers::setUpOutput();
    const char* helper = "win_cursor";
    if (argc == 1) {
        CURSORINFO info = {};
        info.cbSize = sizeof info;
        if (!GetCursorInfo(&info)) {
            return winhelpers::failure(helper, "GetCursorInfo failed");
        }
        std::printf("current %s %s\n", winhelpers::formatHandle(info.hCursor).c_str(),
                    (info.flags & CURSOR_SHOWING) != 0 ? "shown" : "hidden");
        return 0;
    }
    HWND window = nullptr;
    unsigned long cursor = 0;
    if (argc != 3 || !winhelpers::parseWindow(argv[1], window) || !winhelpers::parseNumber(argv[2], cursor)) {
        return winhelpers::usageError(helper, usage);
    }
    std::string answer;
    std::string error;
    char request[64];
    std::snprintf(request, sizeof request, "cursor 0x%08lX", cursor);
    if (!winhelpers::runProbe(window, request, answer, error)) {
        return winhelpers::failure(helper, error);
    }
    std::fputs(answer.c_str(), stdout);
    return 0;
}
