// The X error handler of the native game.
//
// SDL's X11 video sends its event wait a wake-up event (an XSendEvent to the window on SDL's
// second connection) whenever another thread pushes an event; a wake-up sent as the main thread
// destroys the window (Alt+F4) reaches the server after the window is gone, and the BadWindow
// error comes back later, at the latest when SDL_Quit closes that connection. Xlib's default
// handler prints it and exits with 1. Such errors are harmless here; they are logged.
#include "platform/x11/x_errors.h"

#ifdef GAMEAPP_HAVE_X11
#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>
#endif

namespace x11 {

#ifdef GAMEAPP_HAVE_X11

namespace {

std::atomic<Display*> countedDisplay{nullptr};
std::atomic<int> counted{0};

int logXError(Display* display, XErrorEvent* error) {
    if (display == countedDisplay.load() && counted.fetch_add(1) > 0) {
        return 0;
    }
    char text[160] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "sdl: X error ignored: %s (request %u.%u, resource 0x%lx)\n", text,
                 static_cast<unsigned>(error->request_code), static_cast<unsigned>(error->minor_code),
                 static_cast<unsigned long>(error->resourceid));
    return 0;
}

}  // namespace

void logXErrorsAndCarryOn() {
    XSetErrorHandler(logXError);
}

void countXErrorsOf(void* display) {
    countedDisplay.store(static_cast<Display*>(display));
}

int countedXErrors() {
    return counted.load();
}

#else

void logXErrorsAndCarryOn() {}
void countXErrorsOf(void*) {}
int countedXErrors() {
    return 0;
}

#endif

}  // namespace x11
