// Whether the desktop can show SDL's message boxes: on X11 they wait for a window manager, so a
// display without one (a bare virtual display) gets the text on standard error only.
#pragma once

namespace sdl {

bool desktopShowsMessageBoxes();

}  // namespace sdl
