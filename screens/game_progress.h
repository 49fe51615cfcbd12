// The small game state the level screen shows, the box the menu layer shows, and which screen is
// shown.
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

// The screen the frame shows, written at each screen change.
enum class Screen : std::uint8_t { menu, credits, story, level, records, entry, demo };
extern Screen currentScreen;

// The screen's name in the state line: menu, credits, story, level, records, entry or demo.
const char* screenName(Screen screen);
