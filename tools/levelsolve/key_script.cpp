// Writing and reading key scripts of the play keys.
#include "key_script.h"

#include <algorithm>

#include "core/key_state.h"

namespace levelsolve {

std::string keyScriptText(const std::vector<KeyChange>& changes) {
    std::string text;
    for (const KeyChange& change : changes) {
        text += std::to_string(change.frame);
        const play::PlayInput& input = change.input;
        for (const auto& [down, name] :
             {std::pair{input.left, "LEFT"}, std::pair{input.right, "RIGHT"}, std::pair{input.up, "UP"},
              std::pair{input.down, "DOWN"}, std::pair{input.dig, "LCTRL"}}) {
            if (down) {
                text += ' ';
                text += name;
            }
        }
        text += '\n';
    }
    return text;
}

ScriptKeys playKeysOf(const std::vector<sim::KeyStep>& steps) {
    ScriptKeys keys;
    std::vector<std::uint8_t> before;
    const auto downIn = [](const std::vector<std::uint8_t>& set, std::uint8_t code) {
        return std::find(set.begin(), set.end(), code) != set.end();
    };
    for (const sim::KeyStep& step : steps) {
        const auto down = [&](std::uint8_t code) { return downIn(step.down, code); };
        const auto newly = [&](std::uint8_t code) { return down(code) && !downIn(before, code); };
        if (newly(key::space) || newly(key::escape)) {
            keys.problem = "frame " + std::to_string(step.frame) + " presses " +
                           (newly(key::space) ? "SPACE (pause)" : "ESCAPE (ends the game)") +
                           ", which the check does not play";
            return keys;
        }
        KeyChange change;
        change.frame = step.frame;
        change.input.left = down(key::left) || down(key::keypad4);
        change.input.right = down(key::right) || down(key::keypad6);
        change.input.up = down(key::up) || down(key::keypad8);
        change.input.down = down(key::down) || down(key::keypad2);
        change.input.dig = down(key::leftControl) || down(key::rightControl);
        change.input.giveUp = newly(key::letterG);
        if (!keys.changes.empty() && keys.changes.back().frame == step.frame) {
            keys.changes.back() = change;
        } else {
            keys.changes.push_back(change);
        }
        if (change.input.giveUp) {
            // The give-up key counts in the frame it went down only.
            KeyChange held = change;
            held.frame = step.frame + 1;
            held.input.giveUp = false;
            keys.changes.push_back(held);
        }
        before = step.down;
    }
    return keys;
}

}  // namespace levelsolve
