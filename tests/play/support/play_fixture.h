// Small hand-made levels for the rules' tests, and running a PlayState for a while.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "play/play_state.h"

namespace playtest {

// A level from a few rows of the map notation (. = # - ? S o H), top row first: rows shorter
// than 30 cells are filled with blocks, and missing rows at the bottom are block rows.
play::LevelLayout layoutOf(const std::vector<std::string_view>& rows);

// A new game on that level, already started (past its wait for the first play key).
play::PlayState stateOf(const std::vector<std::string_view>& rows, int level = 1);

inline constexpr std::uint32_t kFrame60 = 65536;
inline constexpr std::uint32_t kFrame75 = 52428;
inline constexpr std::uint32_t kFrame100 = 39321;

// Frames of 1/60 s in `seconds` (a multiple of 1/60 s).
std::uint32_t framesIn(double seconds);

// Advances whole frames of `delta` until `seconds` of real time have passed (the last frame may
// end past it) or an outcome other than none comes; gives that outcome.
play::Outcome runFor(play::PlayState& state, double seconds, const play::PlayInput& input,
                     std::uint32_t delta = kFrame60);

// Advances exactly `frames` frames of 1/60 s.
play::Outcome runFrames(play::PlayState& state, std::uint32_t frames, const play::PlayInput& input);

inline play::PlayInput none() {
    return {};
}
inline play::PlayInput left() {
    return play::PlayInput{true, false, false, false, false};
}
inline play::PlayInput right() {
    return play::PlayInput{false, true, false, false, false};
}
inline play::PlayInput up() {
    return play::PlayInput{false, false, true, false, false};
}
inline play::PlayInput down() {
    return play::PlayInput{false, false, false, true, false};
}
inline play::PlayInput digLeft() {
    return play::PlayInput{true, false, false, false, true};
}
inline play::PlayInput digRight() {
    return play::PlayInput{false, true, false, false, true};
}
inline play::PlayInput giveUp() {
    play::PlayInput input;
    input.giveUp = true;
    return input;
}

// "C,R,MODE" of a figure, as in the state line.
std::string where(const play::Actor& actor);

}  // namespace playtest
