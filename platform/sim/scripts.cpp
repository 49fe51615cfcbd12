// Parsing the key and fault scripts of a simulated run.
#include "platform/sim/scripts.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>

#include "display/key_names.h"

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
    {"fullscreen-mode-fail", FaultKind::fullScreenModeFail, "from then on SetDisplayMode(640, 480, 32) fails with 0x80004001"},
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

std::optional<std::uint32_t> parseNumber(const std::string& text) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(std::stoul(text));
}

// Reads a script's lines without comments; calls handle(words, where) for each non-empty line.
template <typename Handle>
void readScript(std::istream& file, const std::string& path, Handle handle) {
    std::string line;
    int number = 0;
    while (std::getline(file, line)) {
        ++number;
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

std::optional<DisplayMode> parseDisplayMode(const std::string& text) {
    unsigned width = 0;
    unsigned height = 0;
    unsigned bits = 0;
    unsigned rate = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%ux%ux%u@%u%c", &width, &height, &bits, &rate, &tail) != 4) {
        return std::nullopt;
    }
    if (width < 640 || height < 480 || width > 8192 || height > 8192 || (bits != 8 && bits != 16 && bits != 24 && bits != 32) ||
        rate > 1000) {
        return std::nullopt;
    }
    return DisplayMode{width, height, bits, rate};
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
        const auto frame = parseNumber(parts[0]);
        if (!frame) {
            throw ScriptError(where + "expected a frame number, found '" + parts[0] + "'");
        }
        if (!steps.empty() && *frame < steps.back().frame) {
            throw ScriptError(where + "frame " + parts[0] + " comes before the previous line's frame");
        }
        KeyStep step{*frame, {}};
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
        const auto frame = parseNumber(parts[0]);
        if (!frame) {
            throw ScriptError(where + "expected a frame number, found '" + parts[0] + "'");
        }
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
        fault.frame = *frame;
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
            int x = 0;
            int y = 0;
            char tail = 0;
            if (parts.size() < 3 || std::sscanf(parts[2].c_str(), "%d,%d%c", &x, &y, &tail) != 2 || x < -4096 ||
                x > 8192 || y < -4096 || y > 8192) {
                throw ScriptError(where + "move needs a position X,Y");
            }
            fault.x = x;
            fault.y = y;
            next = 3;
        }
        if (parts.size() > next) {
            const auto count = parseNumber(parts[next]);
            if (!count || *count == 0) {
                throw ScriptError(where + "expected a positive count, found '" + parts[next] + "'");
            }
            fault.count = count;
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
