// The levels the full game plays: the built-in ones, unless the program entry hands it others.
#pragma once

#include <array>

#include "core/level_data.h"

// The record of a played level (1..25).
const LevelData& playedLevel(int level);

// Plays these levels from now on instead of the built-in ones; the program entry calls it before
// the game starts. The records are copied.
void usePlayedLevels(const std::array<LevelData, kLevelCount>& levels);
