// How long an idle runner survives.
#include "level_figures.h"

#include "frame_run.h"

namespace levelsolve {

std::uint32_t idleSurvivalFrames(const play::LevelLayout& layout, int level) {
    play::PlayState state = startState(layout, level);
    RunFigures figures;
    playFrame(state, 1, play::PlayInput{}, figures);
    play::PlayInput start;
    start.dig = true;
    constexpr std::uint32_t kFirstKeyFrame = 2;
    for (std::uint32_t frame = kFirstKeyFrame; frame < kFirstKeyFrame + kIdleLimitFrames; ++frame) {
        playFrame(state, frame, frame == kFirstKeyFrame ? start : play::PlayInput{}, figures);
        if (figures.died) {
            return frame - kFirstKeyFrame + 1;
        }
    }
    return 0;
}

}  // namespace levelsolve
