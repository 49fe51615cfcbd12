// The quit request: what the menu's QUIT GAME asks of the driver.
#pragma once

// The close request: posts WM_CLOSE to the live game's quitWindow. Callable from the frame thread.
void quitGame();
