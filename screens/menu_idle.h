// The main menu's idle wait for the demo: declared apart from the demo screen so that the menu's
// layer and the screen flow can report to it (made in screens/demo_screen.cpp).
#pragma once

// The menu was entered: the idle wait starts again.
void noteMenuEntered();

// Called by the main menu's layer each frame: a key held restarts the wait, and in the full build
// the demo begins when the wait is over.
void watchMenuIdle();
