// The quit request: what the menu's QUIT GAME asks of the driver.
#pragma once

#include "platform/window_types.h"

// The window a quit request closes: the main window, set by appMain once the window exists and
// cleared when appMain ends.
extern platform::WindowHandle quitWindow;

// The close request: posts WM_CLOSE to quitWindow. Callable from the frame thread.
void quitGame();
