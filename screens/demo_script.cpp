// The demo's key scripts: the embedded level solutions and their reader, which also checks them
// while the game compiles.
#include "screens/demo_script.h"

#include <cstddef>

#include "core/key_state.h"

namespace {

#include "screens/demo_scripts.inc"

constexpr bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Sets the play key of `code` in `input`; false for a key the replay does not play with.
constexpr bool holdKey(std::uint8_t code, play::PlayInput& input) {
    if (code == key::left || code == key::keypad4) {
        input.left = true;
    } else if (code == key::right || code == key::keypad6) {
        input.right = true;
    } else if (code == key::up || code == key::keypad8) {
        input.up = true;
    } else if (code == key::down || code == key::keypad2) {
        input.down = true;
    } else if (code == key::leftControl || code == key::rightControl) {
        input.dig = true;
    } else if (code == key::letterG) {
        input.giveUp = true;
    } else {
        return false;
    }
    return true;
}

// The names of the keys holdKey takes; any other name is a key the replay does not play with.
constexpr std::string_view kPlayKeyNames[] = {"LEFT", "KP_4", "RIGHT", "KP_6",  "UP", "KP_8",
                                              "DOWN", "KP_2", "LCTRL", "RCTRL", "G"};

// A key word: a play key's name, or 0x followed by hexadecimal digits.
constexpr bool keyOfWord(std::string_view word, std::uint8_t& code) {
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        std::uint32_t value = 0;
        for (std::size_t i = 2; i < word.size(); ++i) {
            const char c = word[i];
            const int digit = isDigit(c)               ? c - '0'
                              : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                              : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                       : -1;
            if (digit < 0 || value > 0xFF) {
                return false;
            }
            value = value * 16 + static_cast<std::uint32_t>(digit);
        }
        if (value == 0 || value > 0xFF) {
            return false;
        }
        code = static_cast<std::uint8_t>(value);
        return true;
    }
    // Looked up in the play keys' names only: the whole key table is too long a search for the
    // compilers' limits on work done while compiling.
    for (const std::string_view name : kPlayKeyNames) {
        if (name == word) {
            for (const KeyName& key : kKeyNames) {
                if (key.name == name) {
                    code = key.code;
                    return true;
                }
            }
        }
    }
    return false;
}

// Reads one line without its comment; a blank line gives no step. With `step` null it only checks.
constexpr bool readLine(std::string_view line, bool& hasStep, DemoKeyStep& step) {
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
        line = line.substr(0, hash);
    }
    std::size_t at = 0;
    const auto nextWord = [&]() {
        while (at < line.size() && isSpace(line[at])) {
            ++at;
        }
        const std::size_t begin = at;
        while (at < line.size() && !isSpace(line[at])) {
            ++at;
        }
        return line.substr(begin, at - begin);
    };
    std::string_view word = nextWord();
    hasStep = !word.empty();
    if (!hasStep) {
        return true;
    }
    std::uint64_t frame = 0;
    for (const char c : word) {
        if (!isDigit(c)) {
            return false;
        }
        frame = frame * 10 + static_cast<std::uint64_t>(c - '0');
        if (frame > 0xFFFFFFFF) {
            return false;
        }
    }
    step = DemoKeyStep{static_cast<std::uint32_t>(frame), {}};
    for (word = nextWord(); !word.empty(); word = nextWord()) {
        std::uint8_t code = 0;
        if (!keyOfWord(word, code) || !holdKey(code, step.input)) {
            return false;
        }
    }
    return true;
}

// Reads every line; `add` is called with each step.
template <typename Add>
constexpr bool readLines(std::string_view text, Add add) {
    // A UTF-8 byte-order mark at the start is not part of the text.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    bool first = true;
    std::uint32_t previous = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        bool hasStep = false;
        DemoKeyStep step;
        if (!readLine(line, hasStep, step)) {
            return false;
        }
        if (!hasStep) {
            continue;
        }
        if (!first && step.frame < previous) {
            return false;
        }
        first = false;
        previous = step.frame;
        add(step);
    }
    return true;
}

constexpr bool scriptFine(int level) {
    return readLines(kDemoScripts[level - 1], [](const DemoKeyStep&) {});
}

static_assert(sizeof kDemoScripts / sizeof kDemoScripts[0] == play::kLastLevel, "one demo script per level");
// One check per script, each within the compilers' limit on the work of one constant.
// clang-format off
static_assert(scriptFine(1) && scriptFine(2) && scriptFine(3) && scriptFine(4) && scriptFine(5),
              "a level solution has a line the demo cannot replay");
static_assert(scriptFine(6) && scriptFine(7) && scriptFine(8) && scriptFine(9) && scriptFine(10),
              "a level solution has a line the demo cannot replay");
static_assert(scriptFine(11) && scriptFine(12) && scriptFine(13) && scriptFine(14) && scriptFine(15),
              "a level solution has a line the demo cannot replay");
static_assert(scriptFine(16) && scriptFine(17) && scriptFine(18) && scriptFine(19) && scriptFine(20),
              "a level solution has a line the demo cannot replay");
static_assert(scriptFine(21) && scriptFine(22) && scriptFine(23) && scriptFine(24) && scriptFine(25),
              "a level solution has a line the demo cannot replay");
// clang-format on

}  // namespace

bool readDemoScript(std::string_view text, std::vector<DemoKeyStep>* steps) {
    return readLines(text, [steps](const DemoKeyStep& step) { steps->push_back(step); });
}

std::vector<DemoKeyStep> demoScript(int level) {
    std::vector<DemoKeyStep> steps;
    readDemoScript(kDemoScripts[level - 1], &steps);
    return steps;
}
