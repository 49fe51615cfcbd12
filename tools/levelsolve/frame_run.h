// Playing a level frame by frame as the full game's play screen does under gamesim, and the
// figures of a run: frames, digs, henchmen trapped and buried.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "play/play_state.h"

namespace levelsolve {

// The frame clock's advance for a drawn frame: gamesim's --start-level begins the game in the pass
// that draws frame 1, so that frame advances by 0 and every later one by 1/60 s.
inline constexpr std::uint32_t frameDelta(std::uint32_t frame) {
    return frame <= 1 ? 0u : 65536u;
}

// From frame `frame` on, these keys are held (until the next change).
struct KeyChange {
    std::uint32_t frame = 0;
    play::PlayInput input;
};

// What happened in a run so far.
struct RunFigures {
    std::uint32_t frames = 0;  // the last frame played
    int digs = 0;
    int trapped = 0;
    int buried = 0;
    bool won = false;   // the level-complete hold began (no life lost before)
    bool died = false;  // the runner was caught, buried or gave up
};

// Advances one frame and counts what it did into `figures`.
void playFrame(play::PlayState& state, std::uint32_t frame, const play::PlayInput& input, RunFigures& figures);

// Level `level` as a new game begins on it, as --start-level does.
play::PlayState startState(const play::LevelLayout& layout, int level);

// Plays the changes from frame 1 until the level is won, the runner dies or `maxFrames` is
// reached. With `stateLines`, one play::formatStateLine per frame (screen "level"), and
// `extraFrames` more frames of the last keys after the end.
RunFigures replay(const play::LevelLayout& layout, int level, const std::vector<KeyChange>& changes,
                  std::uint32_t maxFrames, std::vector<std::string>* stateLines = nullptr,
                  std::uint32_t extraFrames = 0);

}  // namespace levelsolve
