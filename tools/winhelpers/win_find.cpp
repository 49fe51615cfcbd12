// win_find: finds a top-level window by title and/or class and prints its handle.
#include "helper_common.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr char usage[] =
    "[--class NAME] [--title TEXT | --title-hex HEX] [--visible] [--x11]\n"
    "  prints the handle of the first matching top-level window (0x%08X), or with --x11 the\n"
    "  X window id Wine made for it (decimal, for xdotool); --visible passes hidden windows\n"
    "  by; exit 1 if there is none";

struct Search {
    const char* className = nullptr;
    const std::string* title = nullptr;
    bool visibleOnly = false;
    HWND found = nullptr;
};

BOOL CALLBACK matchWindow(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<Search*>(parameter);
    if (search.visibleOnly && !IsWindowVisible(window)) {
        return TRUE;
    }
    if (search.className != nullptr) {
        char name[256] = {};
        GetClassNameA(window, name, sizeof name);
        if (std::strcmp(name, search.className) != 0) {
            return TRUE;
        }
    }
    if (search.title != nullptr) {
        // GetWindowTextA reads another process's title without sending it a message.
        char text[512] = {};
        GetWindowTextA(window, text, sizeof text);
        if (*search.title != text) {
            return TRUE;
        }
    }
    search.found = window;
    return FALSE;
}

}  // namespace

int main(int argc, char** argv) {
    winhelpers::setUpOutput();
    const char* helper = "win_find";
    std::string className;
    std::string title;
    bool haveClass = false;
    bool haveTitle = false;
    bool x11 = false;
    bool visibleOnly = false;
    for (int i = 1; i < argc; ++i) {
        bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--class") == 0 && hasValue) {
            className = argv[++i];
            haveClass = true;
        } else if (std::strcmp(argv[i], "--title") == 0 && hasValue) {
            title = argv[++i];
            haveTitle = true;
        } else if (std::strcmp(argv[i], "--title-hex") == 0 && hasValue) {
            if (!winhelpers::fromHex(argv[++i], title)) {
                return winhelpers::usageError(helper, usage);
            }
            haveTitle = true;
        } else if (std::strcmp(argv[i], "--visible") == 0) {
            visibleOnly = true;
        } else if (std::strcmp(argv[i], "--x11") == 0) {
            x11 = true;
        } else {
            return winhelpers::usageError(helper, usage);
        }
    }
    if (!haveClass && !haveTitle) {
        return winhelpers::usageError(helper, usage);
    }
    Search search;
    search.className = haveClass ? className.c_str() : nullptr;
    search.title = haveTitle ? &title : nullptr;
    search.visibleOnly = visibleOnly;
    EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
    HWND window = search.found;
    if (window == nullptr) {
        return winhelpers::failure(helper, "no such window");
    }
    if (x11) {
        auto id = reinterpret_cast<ULONG_PTR>(GetPropA(window, "__wine_x11_whole_window"));
        if (id == 0) {
            return winhelpers::failure(helper, "the window has no X window");
        }
        std::printf("%lu\n", static_cast<unsigned long>(id));
    } else {
        std::printf("%s\n", winhelpers::formatHandle(window).c_str());
    }
    return 0;
}
