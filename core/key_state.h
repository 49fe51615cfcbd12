// The keyboard as one snapshot per frame: KeyState, KeyLatch, keyHit and the game's key codes.
#pragma once

#include <cstdint>

#include "core/core_state.h"
#include "core/key_names.h"

// True when the key is down now and was not down at its previous test; records the test.
bool keyHit(std::uint8_t code);

inline bool keyDown(std::uint8_t code) {
    return (coreState().KeyState[code] & 0x80) != 0;
}

// The key codes the game uses, by their names in the key table.
namespace key {
inline constexpr std::uint8_t escape = keyCode("ESCAPE");
inline constexpr std::uint8_t digit1 = keyCode("1");  // 1..9 are 0x02..0x0A, 0 is 0x0B
inline constexpr std::uint8_t digit0 = keyCode("0");
inline constexpr std::uint8_t enter = keyCode("ENTER");
inline constexpr std::uint8_t leftControl = keyCode("LCTRL");
inline constexpr std::uint8_t leftAlt = keyCode("LALT");
inline constexpr std::uint8_t space = keyCode("SPACE");
inline constexpr std::uint8_t f4 = keyCode("F4");
inline constexpr std::uint8_t backspace = keyCode("BACKSPACE");
inline constexpr std::uint8_t keypad8 = keyCode("KP_8");
inline constexpr std::uint8_t keypad4 = keyCode("KP_4");
inline constexpr std::uint8_t keypad6 = keyCode("KP_6");
inline constexpr std::uint8_t keypad2 = keyCode("KP_2");
inline constexpr std::uint8_t keypadEnter = keyCode("KP_ENTER");
inline constexpr std::uint8_t rightControl = keyCode("RCTRL");
inline constexpr std::uint8_t rightAlt = keyCode("RALT");
inline constexpr std::uint8_t up = keyCode("UP");
inline constexpr std::uint8_t left = keyCode("LEFT");
inline constexpr std::uint8_t right = keyCode("RIGHT");
inline constexpr std::uint8_t down = keyCode("DOWN");
inline constexpr std::uint8_t letterG = keyCode("G");
}  // namespace key
