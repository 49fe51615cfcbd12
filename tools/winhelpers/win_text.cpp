// win_text: prints the text of a window or of one of its child controls (WM_GETTEXT).
#include "helper_common.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr char usage[] =
    "HWND [--child CLASS [--index N]] [--hex]\n"
    "  prints the window's text, or that of its N-th (from 0) child of class CLASS;\n"
    "  --hex prints the bytes as hex pairs";

}  // namespace

int main(int argc, char** argv) {
    winhelpers::setUpOutput();
    const char* helper = "win_text";
    HWND window = nullptr;
    if (argc < 2 || !winhelpers::parseWindow(argv[1], window)) {
        return winhelpers::usageError(helper, usage);
    }
    const char* childClass = nullptr;
    unsigned long index = 0;
    bool hex = false;
    for (int i = 2; i < argc; ++i) {
        bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--child") == 0 && hasValue) {
            childClass = argv[++i];
        } else if (std::strcmp(argv[i], "--index") == 0 && hasValue) {
            if (!winhelpers::parseNumber(argv[++i], index)) {
                return winhelpers::usageError(helper, usage);
            }
        } else if (std::strcmp(argv[i], "--hex") == 0) {
            hex = true;
        } else {
            return winhelpers::usageError(helper, usage);
        }
    }
    if (!IsWindow(window)) {
        return winhelpers::failure(helper, "no window " + winhelpers::formatHandle(window));
    }
    HWND target = window;
    if (childClass != nullptr) {
        target = nullptr;
        for (unsigned long n = 0; n <= index; ++n) {
            target = FindWindowExA(window, target, childClass, nullptr);
            if (target == nullptr) {
                return winhelpers::failure(helper,
                                           std::string("no child ") + childClass + " number " + std::to_string(index));
            }
        }
    }
    std::string text;
    if (!winhelpers::readWindowText(target, text)) {
        return winhelpers::failure(helper, "the window did not answer WM_GETTEXT");
    }
    std::printf("%s\n", hex ? winhelpers::toHex(text).c_str() : text.c_str());
    return 0;
}
