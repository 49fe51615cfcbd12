// win_class: prints the class record of a window, read inside the window's own process.
#include "helper_common.h"
#include "remote_probe.h"

#include <cstdio>

namespace {

constexpr char usage[] =
    "HWND\n"
    "  prints the lines\n"
    "    name NAME\n    style 0xSTYLE\n    class-extra N\n    window-extra N\n"
    "    instance HANDLE program|other\n    icon HANDLE standard-application|other\n"
    "    brush VALUE\n    menu-name none|set\n"
    "    cursor none | cursor HANDLE frames N rate JIFFIES hotspot X Y size W H";

}  // namespace

int main(int argc, char** argv) {
    winhelpers::setUpOutput();
    const char* helper = "win_class";
    HWND window = nullptr;
    if (argc != 2 || !winhelpers::parseWindow(argv[1], window)) {
        return winhelpers::usageError(helper, usage);
    }
    std::string answer;
    std::string error;
    if (!winhelpers::runProbe(window, "class " + winhelpers::formatHandle(window), answer, error)) {
        return winhelpers::failure(helper, error);
    }
    std::fputs(answer.c_str(), stdout);
    return 0;
}
