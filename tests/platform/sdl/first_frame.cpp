// first_frame: waits on an X display for a window of a given title to show something other than
// black at one pixel, polling every millisecond, and prints the milliseconds from a given start
// (nanoseconds of the real-time clock, as `date +%s%N` gives them). For measuring start-up.
// Usage: first_frame START_NANOSECONDS TITLE X Y [TIMEOUT_SECONDS]
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

// A window that goes away or is not yet mapped while it is looked at is no reason to stop.
int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

Window findWindow(Display* display, Window parent, const char* title) {
    Window root = 0;
    Window parentOfParent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, parent, &root, &parentOfParent, &children, &count) == 0) {
        return 0;
    }
    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
            if (std::strcmp(name, title) == 0) {
                found = children[i];
            }
            XFree(name);
        }
        if (found == 0) {
            found = findWindow(display, children[i], title);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

long long nowNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: first_frame START_NANOSECONDS TITLE X Y [TIMEOUT_SECONDS]\n");
        return 2;
    }
    const long long start = std::atoll(argv[1]);
    const char* title = argv[2];
    const int x = std::atoi(argv[3]);
    const int y = std::atoi(argv[4]);
    const long long timeout = (argc > 5 ? std::atoll(argv[5]) : 10) * 1'000'000'000LL;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "first_frame: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    Window window = 0;
    while (nowNanoseconds() - start < timeout) {
        if (window == 0) {
            window = findWindow(display, DefaultRootWindow(display), title);
        }
        if (window != 0) {
            if (XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap)) {
                const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
                XDestroyImage(image);
                if (pixel != 0) {
                    std::printf("%lld\n", (nowNanoseconds() - start) / 1'000'000);
                    XCloseDisplay(display);
                    return 0;
                }
            } else {
                window = 0;  // gone (SDL may make the window anew for its renderer): look again
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::fprintf(stderr, "first_frame: nothing drawn in the window \"%s\" in time\n", title);
    XCloseDisplay(display);
    return 1;
}
