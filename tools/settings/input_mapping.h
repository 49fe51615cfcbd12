// What the settings and a gamepad make of the keyboard snapshot the game reads: the play keys
// bound elsewhere, and the pad's d-pad, stick and buttons as the keys the screens already read.
#pragma once

#include <array>
#include <cstdint>

#include "tools/settings/game_settings.h"

// The screens the keys are given for: a played level (the play keys and the pad's digs), the
// records' name entry (the pad's pause button is Enter there) and every other screen.
enum class InputScreen { level, entry, other };

// The pad's inputs, one bit each, as gathered from every pad plugged in.
namespace pad_input {
inline constexpr std::uint32_t left = 1u << 0;
inline constexpr std::uint32_t right = 1u << 1;
inline constexpr std::uint32_t up = 1u << 2;
inline constexpr std::uint32_t down = 1u << 3;
inline constexpr std::uint32_t digLeft = 1u << 4;
inline constexpr std::uint32_t digRight = 1u << 5;
inline constexpr std::uint32_t pause = 1u << 6;
inline constexpr std::uint32_t back = 1u << 7;
inline constexpr std::uint32_t giveUp = 1u << 8;
inline constexpr int count = 9;
}  // namespace pad_input

// The snapshot of a played level with the play keys as bound: a key bound to an action gives the
// key the game reads for it (a one-key dig gives Ctrl with its arrow), and a game key whose action
// is bound elsewhere, and a bound key itself, read as up unless bound to give them. With the
// default keys the snapshot stays as it is.
void mapPlayKeys(const PlayKeys& keys, std::uint8_t (&state)[256]);

// The pad's inputs merged into the snapshot as keys: the arrows; the pause button as Space (Enter
// on the name entry); back as Escape; the digs (Ctrl with an arrow) and give-up (G) on a level only.
void mergePadInputs(std::uint32_t inputs, InputScreen screen, std::uint8_t (&state)[256]);

// The pad's inputs merged poll after poll: each gives the keys of the screen it was pressed on for
// as long as it is held, so a button held into the next screen is no new key there (Start ending
// the name entry as Enter would otherwise leave the records screen at once as Space).
class PadKeys {
public:
    void merge(std::uint32_t inputs, InputScreen screen, std::uint8_t (&state)[256]);

private:
    std::uint32_t held_ = 0;
    std::array<InputScreen, pad_input::count> pressedOn_{};
};
