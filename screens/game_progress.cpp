// The small game state the level screen shows, the box the menu layer shows, and which screen is
// shown.
#include "screens/game_progress.h"

std::uint32_t score = 0;
std::uint32_t lives = 0;
std::uint32_t levelNumber = 0;
const LevelData* decodedLevel = nullptr;
std::int32_t startColumn = 0;
std::int32_t startRow = 0;
MenuBox* currentMenuBox = nullptr;
Screen currentScreen = Screen::menu;

const char* screenName(Screen screen) {
    switch (screen) {
    case Screen::menu:
        break;
    case Screen::credits:
        return "credits";
    case Screen::story:
        return "story";
    case Screen::level:
        return "level";
    case Screen::records:
        return "records";
    case Screen::entry:
        return "entry";
    case Screen::demo:
        return "demo";
    }
    return "menu";
}
