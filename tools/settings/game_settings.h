// The full game's settings: the play keys, the gamepad's buttons, the window and the sound effects,
// with the values the game has without a settings file.
#pragma once

#include <cstdint>

#include "core/key_names.h"

// The keys of a played level by key code (core/key_names.h); 0: no key. The defaults are the
// keys the game reads; the one-key digs have none (Ctrl with Left or Right digs as ever).
struct PlayKeys {
    std::uint8_t left = keyCode("LEFT");
    std::uint8_t right = keyCode("RIGHT");
    std::uint8_t up = keyCode("UP");
    std::uint8_t down = keyCode("DOWN");
    std::uint8_t digLeft = 0;
    std::uint8_t digRight = 0;
    std::uint8_t pause = keyCode("SPACE");
    std::uint8_t giveUp = keyCode("G");
    bool operator==(const PlayKeys&) const = default;
};

// A gamepad button by its number in SDL's game controller layout (kPadButtonNames); -1: none.
// The d-pad and the left stick always move.
struct PadButtons {
    int digLeft = 2;   // x
    int digRight = 1;  // b
    int pause = 6;     // start: pauses on a level, chooses on the menus, ends the name entry
    int back = 4;      // back: Escape
    int giveUp = 3;    // y
    bool operator==(const PadButtons&) const = default;
};

// The button names of the settings file, numbered as SDL's game controller buttons are.
inline constexpr const char* kPadButtonNames[] = {
    "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick", "leftshoulder", "rightshoulder"};

struct GameSettings {
    PlayKeys keys;
    PadButtons pad;
    int scale = 1;            // the window's size in multiples of 640x480, 1 to 4
    bool fullScreen = false;  // start in full screen
    bool soundEffects = true;
    bool operator==(const GameSettings&) const = default;
};
