// win_menu: prints a window's menu bar, item by item, read inside the window's own process.
#include "helper_common.h"
#include "remote_probe.h"

#include <cstdio>

namespace {

constexpr char usage[] =
    "HWND\n"
    "  prints one line per menu item, depth first:\n"
    "    PATH KIND id=ID type=0xTYPE state=0xSTATE text=TEXT\n"
    "  PATH is the position (\"1.0\": first item of the second menu), KIND is popup, string or\n"
    "  separator";

}  // namespace

int main(int argc, char** argv) {
    winhelpers::setUpOutput();
    const char* helper = "win_menu";
    HWND window = nullptr;
    if (argc != 2 || !winhelpers::parseWindow(argv[1], window)) {
        return winhelpers::usageError(helper, usage);
    }
    std::string answer;
    std::string error;
    if (!winhelpers::runProbe(window, "menu " + winhelpers::formatHandle(window), answer, error)) {
        return winhelpers::failure(helper, error);
    }
    std::fputs(answer.c_str(), stdout);
    return 0;
}
