// Key scripts in gamesim's form ("N KEY..." lines) for the play keys: writing a found solution,
// and reading a hand-made one back as the keys the play screen sees.
#pragma once

#include <string>
#include <vector>

#include "frame_run.h"
#include "platform/sim/scripts.h"

namespace levelsolve {

// One line per change: "N" and the names of the keys held from frame N on (LEFT RIGHT UP DOWN
// LCTRL), or "N" alone when all are released.
std::string keyScriptText(const std::vector<KeyChange>& changes);

// The play keys of a gamesim key script as the play screen reads them: arrows or keypad 4/6/8/2,
// either Ctrl, and G newly pressed gives up. Empty `problem` unless the script presses a key that
// does more than play (Space pauses, Escape ends the game), which the replay does not follow.
struct ScriptKeys {
    std::vector<KeyChange> changes;
    std::string problem;
};
ScriptKeys playKeysOf(const std::vector<sim::KeyStep>& steps);

}  // namespace levelsolve
