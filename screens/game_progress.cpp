// The small game state the level screen shows, and the box the menu layer shows.
#include "screens/game_progress.h"

std::uint32_t score = 0;
std::uint32_t lives = 0;
std::uint32_t levelNumber = 0;
const LevelData* decodedLevel = nullptr;
std::int32_t startColumn = 0;
std::int32_t startRow = 0;
MenuBox* currentMenuBox = nullptr;
