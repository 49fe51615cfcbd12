// The built-in levels, in the level format of core/level_data.h.
#pragma once

#include <array>

#include "core/level_data.h"

// Level 1 first; packed at compile time from screens/data/levels.txt.
extern const std::array<LevelData, kLevelCount> builtInLevels;
