// Small hand-made levels for the rules' tests, and running a PlayState for a while.
#include "play_fixture.h"

#include <cmath>
#include <stdexcept>

namespace playtest {

play::LevelLayout layoutOf(const std::vector<std::string_view>& rows) {
    std::string text;
    int count = 0;
    for (const std::string_view row : rows) {
        std::string line(row);
        line.resize(play::kColumns, '=');
        text += line + "\n";
        ++count;
    }
    for (; count < play::kRows; ++count) {
        text += std::string(play::kColumns, '=') + "\n";
    }
    const play::LayoutParse parsed = play::layoutFromText(text);
    if (!parsed.ok) {
        throw std::invalid_argument("bad test map, line " + std::to_string(parsed.line) + ": " + parsed.reason);
    }
    return parsed.layout;
}

play::PlayState stateOf(const std::vector<std::string_view>& rows, int level) {
    play::PlayState state;
    play::startGame(state, layoutOf(rows), level);
    // Already past the wait for the first key, so that a test's figures move from its first frame.
    state.phase = play::Phase::playing;
    return state;
}

std::uint32_t framesIn(double seconds) {
    return static_cast<std::uint32_t>(std::lround(seconds * 60));
}

play::Outcome runFor(play::PlayState& state, double seconds, const play::PlayInput& input, std::uint32_t delta) {
    const auto total = static_cast<std::uint64_t>(std::llround(seconds * play::kClockPerSecond));
    for (std::uint64_t elapsed = 0; elapsed < total; elapsed += delta) {
        const play::Outcome outcome = play::advancePlay(state, delta, input);
        if (outcome != play::Outcome::none) {
            return outcome;
        }
    }
    return play::Outcome::none;
}

play::Outcome runFrames(play::PlayState& state, std::uint32_t frames, const play::PlayInput& input) {
    for (std::uint32_t i = 0; i < frames; ++i) {
        const play::Outcome outcome = play::advancePlay(state, kFrame60, input);
        if (outcome != play::Outcome::none) {
            return outcome;
        }
    }
    return play::Outcome::none;
}

std::string where(const play::Actor& actor) {
    const play::CellPosition cell = play::centreCell(actor);
    return std::to_string(cell.column) + "," + std::to_string(cell.row) + "," + play::modeName(actor.mode);
}

}  // namespace playtest
