// The X error handler of the native game.
//
// SDL's X11 video sends its event wait a wake-up event (an XSendEvent to the window on SDL's
// second connection) whenever another thread pushes an event; a wake-up sent as the main thread
// destroys the window (Alt+F4) reaches the server after the window is gone, and the BadWindow
// error comes back later, at the latest when SDL_Quit closes that connection. Xlib's default
// handler prints it and exits with 1. Such errors are harmless here; they are logged.
#include "platform/sdl/x_errors.h"

#ifdef GAMEAPP_HAVE_X11
#include <X11/Xlib.h>

#include <cstdio>
#endif

namespace sdl {

#ifdef GAMEAPP_HAVE_X11

namespace {

int logXError(Display* display, XErrorEvent* error) {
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

#else

void logXErrorsAndCarryOn() {}

#endif

}  // namespace sdl
