// The tone generator's output levels per channel, volume and side.
#pragma once

#include <cstdint>

extern std::uint32_t LevelTable[96];

// Fills LevelTable; called once by start-up before the sound thread exists.
void buildLevelTable();

// Empties LevelTable, as at process start; the next buildLevelTable fills it again.
void resetLevelTable();
