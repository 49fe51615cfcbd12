// The keyboard as one snapshot per frame: KeyState, KeyLatch, keyHit, and the input set-up.
#pragma once

#include <cstdint>

class App;

// Indexed by DirectInput key code; bit 7 set while the key is down.
extern std::uint8_t KeyState[256];
// The KeyState byte each key had at its last keyHit test.
extern std::uint8_t KeyLatch[256];

// True when the key is down now and was not down at its previous test; records the test.
bool keyHit(std::uint8_t code);

inline bool keyDown(std::uint8_t code) { return (KeyState[code] & 0x80) != 0; }

// DirectInput key codes the game uses.
namespace key {
inline constexpr std::uint8_t escape = 0x01;
inline constexpr std::uint8_t digit1 = 0x02;  // 1..9 are 0x02..0x0A, 0 is 0x0B
inline constexpr std::uint8_t digit0 = 0x0B;
inline constexpr std::uint8_t enter = 0x1C;
inline constexpr std::uint8_t leftControl = 0x1D;
inline constexpr std::uint8_t leftAlt = 0x38;
inline constexpr std::uint8_t space = 0x39;
inline constexpr std::uint8_t f4 = 0x3E;
inline constexpr std::uint8_t keypad8 = 0x48;
inline constexpr std::uint8_t keypad2 = 0x50;
inline constexpr std::uint8_t keypadEnter = 0x9C;
inline constexpr std::uint8_t rightControl = 0x9D;
inline constexpr std::uint8_t rightAlt = 0xB8;
inline constexpr std::uint8_t up = 0xC8;
inline constexpr std::uint8_t left = 0xCB;
inline constexpr std::uint8_t right = 0xCD;
inline constexpr std::uint8_t down = 0xD0;
}  // namespace key

// Creates the DirectInput keyboard of the main window (its WM_CREATE).
void setUpKeyboard(App& app);
// The frame loop's poll: the whole keyboard into KeyState, re-acquiring after a failure.
void pollKeyboard(App& app);
// Unacquires and releases the keyboard device and the DirectInput object.
void releaseKeyboard(App& app);
