// win_close: closes a window as the close button of its caption does (WM_SYSCOMMAND, SC_CLOSE).
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    char* end = nullptr;
    const unsigned long windowValue = argc == 2 ? std::strtoul(argv[1], &end, 0) : 0;
    if (argc != 2 || *argv[1] == '\0' || *end != '\0') {
        std::fputs("usage: win_close HWND\n  posts WM_SYSCOMMAND with SC_CLOSE to the window\n", stderr);
        return 2;
    }
    const HWND window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(windowValue));
    if (PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0) == 0) {
        std::fprintf(stderr, "win_close: no window %s\n", argv[1]);
        return 1;
    }
    return 0;
}
