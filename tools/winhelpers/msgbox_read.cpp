// msgbox_read: lists the message boxes on the desktop with caption, owner and texts.
#include "helper_common.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr char usage[] =
    "[--caption TEXT | --caption-hex HEX]\n"
    "  for every top-level dialog window (class \"#32770\"), optionally only those with that\n"
    "  caption, prints the lines\n"
    "    box HWND\n    process PID\n    owner HWND\n    caption TEXT\n    caption-hex HEX\n"
    "    static TEXT     (one per \"Static\" child with text)\n"
    "    button TEXT     (one per \"Button\" child)\n"
    "  exit 1 if there is none";

BOOL CALLBACK collectDialog(HWND window, LPARAM list) {
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    if (std::strcmp(className, "#32770") == 0 && IsWindowVisible(window)) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    }
    return TRUE;
}

void printChildren(HWND box, const char* className, const char* label, bool skipEmpty) {
    for (HWND child = FindWindowExA(box, nullptr, className, nullptr); child != nullptr;
         child = FindWindowExA(box, child, className, nullptr)) {
        std::string text;
        winhelpers::readWindowText(child, text);
        if (!skipEmpty || !text.empty()) {
            std::printf("%s %s\n", label, text.c_str());
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    winhelpers::setUpOutput();
    const char* helper = "msgbox_read";
    std::string wanted;
    bool filter = false;
    for (int i = 1; i < argc; ++i) {
        bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--caption") == 0 && hasValue) {
            wanted = argv[++i];
            filter = true;
        } else if (std::strcmp(argv[i], "--caption-hex") == 0 && hasValue) {
            if (!winhelpers::fromHex(argv[++i], wanted)) {
                return winhelpers::usageError(helper, usage);
            }
            filter = true;
        } else {
            return winhelpers::usageError(helper, usage);
        }
    }
    std::vector<HWND> dialogs;
    EnumWindows(collectDialog, reinterpret_cast<LPARAM>(&dialogs));
    int shown = 0;
    for (HWND box : dialogs) {
        std::string caption;
        winhelpers::readWindowText(box, caption);
        if (filter && caption != wanted) {
            continue;
        }
        DWORD processId = 0;
        GetWindowThreadProcessId(box, &processId);
        std::printf("box %s\n", winhelpers::formatHandle(box).c_str());
        std::printf("process %lu\n", static_cast<unsigned long>(processId));
        std::printf("owner %s\n", winhelpers::formatHandle(GetWindow(box, GW_OWNER)).c_str());
        std::printf("caption %s\n", caption.c_str());
        std::printf("caption-hex %s\n", winhelpers::toHex(caption).c_str());
        printChildren(box, "Static", "static", true);
        printChildren(box, "Button", "button", false);
        ++shown;
    }
    if (shown == 0) {
        return winhelpers::failure(helper, "no message box");
    }
    return 0;
}
