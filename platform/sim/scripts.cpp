// Parsing the key and fault scripts of a simulated run.
#include "platform/sim/scripts.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>

#include "core/key_names.h"

namespace sim {

namespace {

struct FaultName {
    const char* name;
    FaultKind kind;
    const char* help;
};

constexpr FaultName kFaultNames[] = {
    {"no-ddraw", FaultKind::noDirectDraw, "the ddraw library or DirectDrawCreateEx is missing (code 0)"},
    {"no-dinput", FaultKind::noDirectInput, "the dinput library or DirectInputCreateEx is missing (code 0)"},
    {"no-dsound", FaultKind::noDirectSound, "the dsound library or DirectSoundCreate is missing (code 0)"},
    {"ddraw-create-fail", FaultKind::directDrawCreateFail, "DirectDrawCreateEx fails with 0x88760233"},
    {"dinput-create-fail", FaultKind::directInputCreateFail, "DirectInputCreateEx fails with 0x8007047e"},
    {"keyboard-create-fail", FaultKind::keyboardCreateFail, "CreateDeviceEx fails with 0x80040154"},
    {"keyboard-format-fail", FaultKind::keyboardFormatFail, "SetDataFormat fails with 0x80070057"},
    {"keyboard-coop-fail", FaultKind::keyboardCoopFail, "the keyboard's SetCooperativeLevel fails with 0x80070057"},
    {"display-coop-fail", FaultKind::displayCoopFail, "DirectDraw's SetCooperativeLevel fails with 0x88760245"},
    {"primary-fail", FaultKind::primaryFail, "creating the primary surface fails with 0x88760234"},
    {"backbuffer-fail", FaultKind::backBufferFail, "creating a back buffer fails with 0x8007000e"},
    {"pagelock-fail", FaultKind::pageLockFail, "PageLock fails with 0x88760280"},
    {"clipper-fail", FaultKind::clipperFail, "CreateClipper fails with 0x8007000e"},
    {"fullscreen-mode-fail", FaultKind::fullScreenModeFail,
     "from then on SetDisplayMode(640, 480, 32) fails with 0x80004001"},
    {"dsound-create-fail", FaultKind::directSoundCreateFail, "DirectSoundCreate fails with 0x88780078"},
    {"dsound-coop-fail", FaultKind::directSoundCoopFail, "DirectSound's SetCooperativeLevel fails with 0x80070057"},
    {"sound-buffer-fail", FaultKind::soundBufferFail, "CreateSoundBuffer fails with 0x8007000e"},
    {"scanline-unsupported", FaultKind::scanLineUnsupported, "from then on GetScanLine answers 0x80004001"},
    {"wrong-mode", FaultKind::wrongMode, "the desktop's display mode changes once (to the same mode)"},
    {"desktop", FaultKind::desktop, "desktop WxHxBPP@HZ: the desktop's display mode changes to that"},
    {"unusable", FaultKind::unusable, "TestCooperativeLevel answers 0x887600e1 for COUNT passes"},
    {"surface-lost", FaultKind::surfaceLost, "the primary surface reports 0x887601c2 (lost) once"},
    {"blit-fail", FaultKind::blitFail, "COUNT blits fail with 0x80004001"},
    {"lock-fail", FaultKind::lockFail, "COUNT back-buffer locks fail with 0x887601ae"},
    {"poll-fail", FaultKind::pollFail, "COUNT keyboard polls fail with 0x8007001e"},
    {"hidden", FaultKind::hidden, "the clip list is empty for COUNT passes"},
    {"minimize", FaultKind::minimize, "the main window is minimized for COUNT passes, then restored"},
    {"focus-loss", FaultKind::focusLoss, "the main window loses the focus for COUNT passes, then regains it"},
    {"sound-lock-fail", FaultKind::soundLockFail, "COUNT sound-buffer locks fail with 0x88780032"},
    {"sound-lost", FaultKind::soundLost, "the sound buffer is lost (locks fail with 0x88780096) until COUNT restores"},
    {"close-log", FaultKind::closeLog, "the event log window is closed"},
    {"crash", FaultKind::crash, "an access violation (0xc0000005) on the frame thread at its next call"},
    {"move", FaultKind::move, "move X,Y: the user drags the main window's top-left corner to (X, Y)"},
};

std::string trim(const std::string& text) {
    const auto begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) {
        return {};
    }
    const auto end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> result;
    std::istringstream stream(line);
    std::string word;
    while (stream >> word) {
        result.push_back(word);
    }
    return result;
}

// A number field of a script line; what is wrong with it is thrown with the line's place.
std::uint32_t scriptNumber(const std::string& text, std::uint64_t minimum, std::uint64_t maximum, const char* what,
                           const std::string& where) {
    std::uint64_t value = 0;
    switch (parseDecimal(text, minimum, maximum, value)) {
    case NumberProblem::none:
        return static_cast<std::uint32_t>(value);
    case NumberProblem::notANumber:
        throw ScriptError(where + "expected " + what + ", found '" + text + "'");
    case NumberProblem::outOfRange:
        break;
    }
    throw ScriptError(where + "'" + text + "' is out of range for " + what + " (" + std::to_string(minimum) + " to " +
                      std::to_string(maximum) + ")");
}

// A signed decimal within [-limit, limit]: an optional minus sign, then digits only.
std::optional<std::int32_t> parseSigned(const std::string& text, std::uint64_t limit) {
    const bool negative = !text.empty() && text[0] == '-';
    std::uint64_t magnitude = 0;
    if (parseDecimal(negative ? text.substr(1) : text, 0, limit, magnitude) != NumberProblem::none) {
        return std::nullopt;
    }
    const auto value = static_cast<std::int32_t>(magnitude);
    return negative ? -value : value;
}

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// Reads a script's lines without comments; calls handle(words, where) for each non-empty line.
template <typename Handle>
void readScript(std::istream& file, const std::string& path, Handle handle) {
    std::string line;
    int number = 0;
    while (std::getline(file, line)) {
        ++number;
        // A UTF-8 byte-order mark, as some editors write at the start of a file, is not part of the text.
        if (number == 1 && line.rfind(kByteOrderMark, 0) == 0) {
            line.erase(0, sizeof kByteOrderMark - 1);
        }
        if (const auto hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        const std::vector<std::string> parts = words(trim(line));
        if (!parts.empty()) {
            handle(parts, path + ":" + std::to_string(number) + ": ");
        }
    }
}

}  // namespace

NumberProblem parseDecimal(const std::string& text, std::uint64_t minimum, std::uint64_t maximum,
                           std::uint64_t& value) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
        return NumberProblem::notANumber;
    }
    std::uint64_t number = 0;
    for (const char c : text) {
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (digit > maximum || number > (maximum - digit) / 10) {  // the next step would pass the maximum
            return NumberProblem::outOfRange;
        }
        number = number * 10 + digit;
    }
    if (number < minimum) {
        return NumberProblem::outOfRange;
    }
    value = number;
    return NumberProblem::none;
}

std::optional<DisplayMode> parseDisplayMode(const std::string& text) {
    const std::size_t x1 = text.find('x');
    const std::size_t x2 = x1 == std::string::npos ? x1 : text.find('x', x1 + 1);
    const std::size_t at = x2 == std::string::npos ? x2 : text.find('@', x2 + 1);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    std::uint64_t bits = 0;
    std::uint64_t rate = 0;
    if (parseDecimal(text.substr(0, x1), 640, 8192, width) != NumberProblem::none ||
        parseDecimal(text.substr(x1 + 1, x2 - x1 - 1), 480, 8192, height) != NumberProblem::none ||
        parseDecimal(text.substr(x2 + 1, at - x2 - 1), 8, 32, bits) != NumberProblem::none ||
        parseDecimal(text.substr(at + 1), 0, 1000, rate) != NumberProblem::none || bits % 8 != 0) {
        return std::nullopt;
    }
    return DisplayMode{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
                       static_cast<std::uint32_t>(bits), static_cast<std::uint32_t>(rate)};
}

std::optional<std::uint8_t> keyCodeByName(const std::string& name) {
    if (name.size() > 2 && name[0] == '0' && (name[1] == 'x' || name[1] == 'X')) {
        const std::string digits = name.substr(2);
        if (digits.size() > 2 || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
            return std::nullopt;
        }
        const auto code = static_cast<std::uint32_t>(std::stoul(digits, nullptr, 16));
        if (code == 0) {
            return std::nullopt;
        }
        return static_cast<std::uint8_t>(code);
    }
    return keyCodeOfName(name);
}

std::vector<KeyStep> parseKeyScript(std::istream& file, const std::string& path) {
    std::vector<KeyStep> steps;
    readScript(file, path, [&](const std::vector<std::string>& parts, const std::string& where) {
        const std::uint32_t frame = scriptNumber(parts[0], 0, kMaxFrame, "a frame number", where);
        if (!steps.empty() && frame < steps.back().frame) {
            throw ScriptError(where + "frame " + parts[0] + " comes before the previous line's frame");
        }
        KeyStep step{frame, {}};
        for (std::size_t i = 1; i < parts.size(); ++i) {
            const auto code = keyCodeByName(parts[i]);
            if (!code) {
                throw ScriptError(where + "unknown key '" + parts[i] + "'");
            }
            step.down.push_back(*code);
        }
        steps.push_back(std::move(step));
    });
    return steps;
}

std::vector<Fault> parseFaultScript(std::istream& file, const std::string& path) {
    std::vector<Fault> faults;
    readScript(file, path, [&](const std::vector<std::string>& parts, const std::string& where) {
        const std::uint32_t frame = scriptNumber(parts[0], 0, kMaxFrame, "a frame number", where);
        if (parts.size() < 2) {
            throw ScriptError(where + "expected a fault name after the frame number");
        }
        const FaultName* named = nullptr;
        for (const FaultName& candidate : kFaultNames) {
            if (parts[1] == candidate.name) {
                named = &candidate;
            }
        }
        if (named == nullptr) {
            throw ScriptError(where + "unknown fault '" + parts[1] + "'");
        }
        Fault fault;
        fault.frame = frame;
        fault.kind = named->kind;
        std::size_t next = 2;
        if (fault.kind == FaultKind::desktop) {
            const auto mode = parts.size() > 2 ? parseDisplayMode(parts[2]) : std::nullopt;
            if (!mode) {
                throw ScriptError(where + "desktop needs a mode WxHxBPP@HZ");
            }
            fault.mode = *mode;
            next = 3;
        }
        if (fault.kind == FaultKind::move) {
            const std::size_t comma = parts.size() < 3 ? std::string::npos : parts[2].find(',');
            const auto x = comma == std::string::npos ? std::nullopt : parseSigned(parts[2].substr(0, comma), 8192);
            const auto y = comma == std::string::npos ? std::nullopt : parseSigned(parts[2].substr(comma + 1), 8192);
            if (!x || !y || *x < -4096 || *y < -4096) {
                throw ScriptError(where + "move needs a position X,Y (X and Y from -4096 to 8192)");
            }
            fault.x = *x;
            fault.y = *y;
            next = 3;
        }
        if (parts.size() > next) {
            std::uint64_t ignored = 0;
            if (parts[next].find_first_not_of('0') == std::string::npos ||
                parseDecimal(parts[next], 0, kMaxCount, ignored) == NumberProblem::notANumber) {
                throw ScriptError(where + "expected a positive count, found '" + parts[next] + "'");
            }
            fault.count = scriptNumber(parts[next], 1, kMaxCount, "a count", where);
            ++next;
        }
        if (parts.size() > next) {
            throw ScriptError(where + "unexpected '" + parts[next] + "'");
        }
        faults.push_back(fault);
    });
    return faults;
}

namespace {
std::ifstream openScript(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        throw ScriptError(path + ": cannot be read");
    }
    return file;
}
}  // namespace

std::vector<KeyStep> parseKeyScript(const std::string& path) {
    std::ifstream file = openScript(path);
    return parseKeyScript(file, path);
}

std::vector<Fault> parseFaultScript(const std::string& path) {
    std::ifstream file = openScript(path);
    return parseFaultScript(file, path);
}

std::string faultHelp() {
    std::string text =
        "Faults (fault script lines: N FAULT [COUNT]; N = 0 at start-up). A start-up fault without a\n"
        "COUNT affects every such call during start-up; with a COUNT, that many calls. A running fault\n"
        "without a COUNT counts 1.\n";
    for (const FaultName& fault : kFaultNames) {
        char line[200];
        std::snprintf(line, sizeof line, "  %-22s %s\n", fault.name, fault.help);
        text += line;
    }
    return text;
}

}  // namespace sim
