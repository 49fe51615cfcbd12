// Figures of a level that need no search: how long a runner who stands still survives.
#pragma once

#include <cstdint>

#include "play/play_grid.h"

namespace levelsolve {

inline constexpr std::uint32_t kIdleLimitFrames = 60 * 60;  // 60 s

// The frames from the first key frame (one frame of Ctrl alone, which starts the level without a
// step or a dig) until the runner, standing still from then on, is caught; 0 when he is not caught
// within kIdleLimitFrames.
std::uint32_t idleSurvivalFrames(const play::LevelLayout& layout, int level);

}  // namespace levelsolve
