// Inside the rules: how the runner, the henchmen and the holes move through one slice of time.
#pragma once

#include "play/play_state.h"

namespace play {

// Sets the modes of figures at rest from where they are (stand, hang on a bar, climb on a
// ladder, fall when nothing holds them).
void settleModes(PlayState& state);

// True where the runner stands without falling: where a henchman would, with no hole ignored and
// every henchman counted (the bottom row, a ladder or bar cell, or above a block, brick, ladder
// or henchman).
bool runnerSupported(const PlayState& state, int column, int row);

}  // namespace play
