// The small game state the level screen shows, the box the menu layer shows, and which screen is
// shown: members of ScreensState (screens/screens_state.h), and the screen's name.
#pragma once

#include <cstdint>

#include "screens/screens_state.h"

// The screen's name in the state line: menu, credits, story, level, records, entry or demo.
const char* screenName(Screen screen);
