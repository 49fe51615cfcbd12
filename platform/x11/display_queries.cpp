// The X server's answers behind display_queries.h.
#include "platform/x11/display_queries.h"

#ifdef GAMEAPP_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace x11 {

#ifdef GAMEAPP_HAVE_X11

bool windowManagerRuns() {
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
}

bool offersDirectRendering(void* display) {
    int opcode = 0;
    int event = 0;
    int error = 0;
    Display* connection = static_cast<Display*>(display);
    return XQueryExtension(connection, "DRI3", &opcode, &event, &error) != 0 ||
           XQueryExtension(connection, "DRI2", &opcode, &event, &error) != 0;
}

int connectionNumber(void* display) {
    return ConnectionNumber(static_cast<Display*>(display));
}

#else

// Nothing to ask the display with, and a box without a window manager waits for good.
bool windowManagerRuns() {
    return false;
}
bool offersDirectRendering(void*) {
    return false;
}
int connectionNumber(void*) {
    return -1;
}

#endif

}  // namespace x11
