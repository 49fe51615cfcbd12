// The game the demo plays, for the state line: declared apart from the demo screen so that the
// played level's screen, which the demo draws with, can read it.
#pragma once

#include "play/play_state.h"

// The demo's game (made in screens/demo_screen.cpp); the last demo's while none is shown.
const play::PlayState& demoPlayState();
