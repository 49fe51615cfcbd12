// The small game state the level screen shows, and the box the menu layer shows.
#pragma once

#include <cstdint>

struct MenuBox;
struct LevelData;

extern std::uint32_t score;
extern std::uint32_t lives;
extern std::uint32_t levelNumber;
extern const LevelData* decodedLevel;
extern std::int32_t startColumn;
extern std::int32_t startRow;
// The box the menu layer shows; its selection changes in place.
extern MenuBox* currentMenuBox;
