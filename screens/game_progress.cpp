// The screen's name in the state line.
#include "screens/game_progress.h"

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
