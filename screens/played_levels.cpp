// The table of the levels the full game plays, the built-in levels unless replaced.
#include "core/built_in_levels.h"
#include "screens/played_levels.h"
#include "screens/screens_state.h"

#include <cstddef>

const LevelData& playedLevel(int level) {
    return (*screensState().playedLevels)[static_cast<std::size_t>(level - 1)];
}

void usePlayedLevels(const std::array<LevelData, kLevelCount>& levels) {
    screensState().givenLevels = levels;
    screensState().playedLevels = &screensState().givenLevels;
}
