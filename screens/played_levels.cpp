// The table of the levels the full game plays, the built-in levels unless replaced.
#include "core/built_in_levels.h"
#include "screens/played_levels.h"

#include <cstddef>

namespace {

std::array<LevelData, kLevelCount> givenLevels = {};
// A pointer, so that the table starts on the built-in levels with no copy made before main.
const std::array<LevelData, kLevelCount>* playedLevels = &builtInLevels;

}  // namespace

const LevelData& playedLevel(int level) {
    return (*playedLevels)[static_cast<std::size_t>(level - 1)];
}

void usePlayedLevels(const std::array<LevelData, kLevelCount>& levels) {
    givenLevels = levels;
    playedLevels = &givenLevels;
}

void resetPlayedLevels() {
    givenLevels = {};
    playedLevels = &builtInLevels;
}
