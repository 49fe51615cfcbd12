// The window-manager test for message boxes, on a connection of its own to the X server.
#include "platform/sdl/message_box.h"

#include <SDL.h>

#include <cstring>

#ifdef GAMEAPP_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace sdl {

bool desktopShowsMessageBoxes() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0) {
        return driver != nullptr;
    }
#ifndef GAMEAPP_HAVE_X11
    return false;  // nothing to ask the display with, and a box without a window manager waits for good
#else
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    // A window manager that follows the desktop conventions names its check window on the root.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    bool managed = false;
    if (check != None) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* value = nullptr;
        if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format,
                               &count, &after, &value) == Success) {
            managed = type == XA_WINDOW && count == 1;
        }
        if (value != nullptr) {
            XFree(value);
        }
    }
    XCloseDisplay(display);
    return managed;
#endif
}

}  // namespace sdl
