// Questions the SDL port asks the X server: whether a window manager runs, whether the display
// offers direct rendering, and the descriptor of a connection. Without X11 at build time every
// answer is "no".
#pragma once

namespace x11 {

// True when a window manager that follows the desktop conventions runs on the X server that
// DISPLAY names, asked on a connection of its own.
bool windowManagerRuns();

// True when the display (a Display*) offers direct rendering (DRI2 or DRI3).
bool offersDirectRendering(void* display);

// The descriptor of the connection (a Display*); -1 without X11.
int connectionNumber(void* display);

}  // namespace x11
