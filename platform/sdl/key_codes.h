// The keyboard's key codes: SDL scancodes (positions on a USB keyboard) to the one-byte key codes
// the game indexes its key state by (PC scan codes, extended keys with bit 7 set).
#pragma once

#include <cstdint>

namespace sdl {

// The key code of an SDL scancode; 0 for a key that has none.
std::uint8_t keyCodeOfScancode(int scancode);

// The number of scancodes the table covers (SDL_NUM_SCANCODES).
int scancodeCount();

}  // namespace sdl
