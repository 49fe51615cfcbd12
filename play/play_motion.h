// Inside the rules: how the runner, the henchmen and the holes move through one slice of time.
#pragma once

#include "play/play_state.h"

namespace play {

// Sets the modes of figures at rest from where they are (stand, hang, climb on a ladder).
void settleModes(PlayState& state);

}  // namespace play
