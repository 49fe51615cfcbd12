// The demo's key scripts: the level solutions compiled into the game, read into the play keys
// held from each of their lines on.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "play/play_state.h"

// From replay frame `frame` on (the level's first frame is 1), the keys of `input` are held. The
// give-up key is a held key here; the replay turns it into a new press.
struct DemoKeyStep {
    std::uint32_t frame = 0;
    play::PlayInput input;
};

// The built-in script of a level (1..25), read into its steps in frame order.
std::vector<DemoKeyStep> demoScript(int level);

// Reads a script's text (lines "FRAME KEY...", # comments, blank lines); false when a line is not
// such a line, a frame comes before the previous one, or a key is not one of the play keys (the
// arrows, the keypad's 8 4 6 2, the Ctrl keys, G).
bool readDemoScript(std::string_view text, std::vector<DemoKeyStep>* steps);
