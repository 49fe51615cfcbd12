// Frame-by-frame play of a level with the figures of the run.
#include "frame_run.h"

#include "play/state_line.h"

namespace levelsolve {

void playFrame(play::PlayState& state, std::uint32_t frame, const play::PlayInput& input, RunFigures& figures) {
    const bool wasDigging = state.runner.mode == play::Mode::dig;
    const std::uint32_t scoreBefore = state.score;
    const int crystalsBefore = state.crystalsLeft;
    const std::size_t holesBefore = state.holes.size();
    const play::Phase phaseBefore = state.phase;
    play::advancePlay(state, frameDelta(frame), input);
    figures.frames = frame;
    if (state.runner.mode == play::Mode::dig && (!wasDigging || state.holes.size() > holesBefore)) {
        ++figures.digs;
    }
    // The rest of the score is kTrapPoints per henchman trapped and kBuryPoints per one buried.
    std::uint32_t gained = state.score - scoreBefore;
    gained -= static_cast<std::uint32_t>(crystalsBefore - state.crystalsLeft) * play::kCrystalPoints;
    if (state.phase == play::Phase::levelComplete && phaseBefore != play::Phase::levelComplete) {
        gained -= play::kLevelPoints;
        figures.won = true;
    }
    for (std::uint32_t trapped = 0; trapped * play::kTrapPoints <= gained; ++trapped) {
        if ((gained - trapped * play::kTrapPoints) % play::kBuryPoints == 0) {
            figures.trapped += static_cast<int>(trapped);
            figures.buried += static_cast<int>((gained - trapped * play::kTrapPoints) / play::kBuryPoints);
            break;
        }
    }
    if (state.phase == play::Phase::dying) {
        figures.died = true;
    }
}

play::PlayState startState(const play::LevelLayout& layout, int level) {
    play::PlayState state;
    play::startGame(state, layout, level);
    return state;
}

RunFigures replay(const play::LevelLayout& layout, int level, const std::vector<KeyChange>& changes,
                  std::uint32_t maxFrames, std::vector<std::string>* stateLines, std::uint32_t extraFrames) {
    play::PlayState state = startState(layout, level);
    RunFigures figures;
    play::PlayInput input;
    std::size_t next = 0;
    std::uint32_t endFrame = 0;
    for (std::uint32_t frame = 1; endFrame == 0 ? frame <= maxFrames : frame <= endFrame + extraFrames; ++frame) {
        while (next < changes.size() && changes[next].frame <= frame) {
            input = changes[next++].input;
        }
        if (endFrame == 0) {
            playFrame(state, frame, input, figures);
            if (figures.won || figures.died) {
                endFrame = frame;
            }
        } else {
            RunFigures ignored;
            playFrame(state, frame, input, ignored);
        }
        if (stateLines != nullptr) {
            stateLines->push_back(play::formatStateLine(frame, "level", state));
        }
    }
    return figures;
}

}  // namespace levelsolve
