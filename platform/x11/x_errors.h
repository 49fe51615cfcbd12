// X errors as the native game takes them: logged on standard error, never the end of the game.
#pragma once

namespace x11 {

// Makes Xlib log protocol errors and carry on instead of ending the process. Call before
// SDL_Init (SDL hands back to the handler in force then when it quits) and again after it (SDL's
// own handler, which restores the desktop's mode and then calls the one before it, is replaced).
// Nothing where the game is built without X11.
void logXErrorsAndCarryOn();

// The errors on one connection (a Display*) are counted instead, and only the first is logged.
void countXErrorsOf(void* display);
// The errors counted on that connection so far.
int countedXErrors();

}  // namespace x11
