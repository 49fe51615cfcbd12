// gameapp.conf read and written: `name = value` lines, comments from '#' on.
#include "tools/settings/settings_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#ifdef _WIN32
#include <process.h>
#define getpid _getpid
#else
#include <unistd.h>
#endif

namespace {

constexpr std::uintmax_t kMostBytes = 64 * 1024;

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::string upperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

std::string lowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

// A key by its name (any case), or "none"; false for a name no key has.
bool readKey(std::string_view value, std::uint8_t& code) {
    const std::string name = upperCase(value);
    if (name == "NONE") {
        code = 0;
        return true;
    }
    const std::optional<std::uint8_t> found = keyCodeOfName(name);
    if (!found) {
        return false;
    }
    code = *found;
    return true;
}

bool readButton(std::string_view value, int& button) {
    const std::string name = lowerCase(value);
    if (name == "none") {
        button = -1;
        return true;
    }
    for (std::size_t i = 0; i < std::size(kPadButtonNames); ++i) {
        if (name == kPadButtonNames[i]) {
            button = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

bool readSwitch(std::string_view value, bool& on) {
    const std::string word = lowerCase(value);
    if (word == "yes" || word == "on" || word == "true") {
        on = true;
        return true;
    }
    if (word == "no" || word == "off" || word == "false") {
        on = false;
        return true;
    }
    return false;
}

bool readScale(std::string_view value, int& scale) {
    if (value.size() != 1 || value[0] < '1' || value[0] > '4') {
        return false;
    }
    scale = value[0] - '0';
    return true;
}

struct KeySetting {
    const char* name;
    std::uint8_t PlayKeys::*key;
};
constexpr KeySetting kKeySettings[] = {
    {"left", &PlayKeys::left},   {"right", &PlayKeys::right},      {"up", &PlayKeys::up},
    {"down", &PlayKeys::down},   {"dig_left", &PlayKeys::digLeft}, {"dig_right", &PlayKeys::digRight},
    {"pause", &PlayKeys::pause}, {"give_up", &PlayKeys::giveUp},
};

struct ButtonSetting {
    const char* name;
    int PadButtons::*button;
};
constexpr ButtonSetting kButtonSettings[] = {
    {"pad_dig_left", &PadButtons::digLeft}, {"pad_dig_right", &PadButtons::digRight}, {"pad_pause", &PadButtons::pause},
    {"pad_back", &PadButtons::back},        {"pad_give_up", &PadButtons::giveUp},
};

// The value in quotes and what is wrong with it, built piece by piece (g++ 12's release build takes
// a concatenation that starts with a literal for an overlapping copy).
std::string quoted(std::string_view value, std::string_view what) {
    std::string text = "'";
    text.append(value);
    text += '\'';
    text.append(what);
    return text;
}

// Applies one `name = value`; empty, or what is wrong with it.
std::string applySetting(GameSettings& settings, const std::string& name, std::string_view value) {
    for (const KeySetting& setting : kKeySettings) {
        if (name == setting.name) {
            return readKey(value, settings.keys.*setting.key)
                       ? ""
                       : quoted(value, " is no key name (LEFT, A, SPACE, KP_4, ... or none)");
        }
    }
    for (const ButtonSetting& setting : kButtonSettings) {
        if (name == setting.name) {
            return readButton(value, settings.pad.*setting.button)
                       ? ""
                       : quoted(value,
                                " is no gamepad button (a, b, x, y, back, guide, start, leftstick, rightstick, "
                                "leftshoulder, rightshoulder or none)");
        }
    }
    if (name == "scale") {
        return readScale(value, settings.scale) ? "" : "the scale is 1, 2, 3 or 4, not '" + std::string(value) + "'";
    }
    if (name == "fullscreen") {
        return readSwitch(value, settings.fullScreen) ? ""
                                                      : "fullscreen is yes or no, not '" + std::string(value) + "'";
    }
    if (name == "sound_effects") {
        return readSwitch(value, settings.soundEffects)
                   ? ""
                   : "sound_effects is yes or no, not '" + std::string(value) + "'";
    }
    return "unknown setting '" + name + "'";
}

std::string keyText(std::uint8_t code) {
    return code == 0 ? "none" : std::string(keyNameOfCode(code));
}

std::string buttonText(int button) {
    return button < 0 ? "none" : kPadButtonNames[button];
}

}  // namespace

std::filesystem::path defaultSettingsPath() {
#ifdef _WIN32
    if (const char* appData = std::getenv("APPDATA"); appData != nullptr && appData[0] != '\0') {
        return std::filesystem::path(appData) / "gameapp" / "gameapp.conf";
    }
#else
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && config[0] != '\0') {
        return std::filesystem::path(config) / "gameapp" / "gameapp.conf";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home) / ".config" / "gameapp" / "gameapp.conf";
    }
#endif
    return {};
}

std::string defaultSettingsText() {
    const GameSettings defaults;
    std::string text =
        "# The full game's settings (gameapp-full). A line is 'name = value'; '#' starts a comment.\n"
        "# A line the game cannot read is named in the event log and skipped; the rest applies.\n"
        "# Options on the command line win over this file.\n"
        "\n"
        "# The keys of a played level, by the names of gamesim's key scripts (LEFT, A, SPACE, KP_4,\n"
        "# LCTRL, ...) or none. A key set here takes the place of the key it replaces on a level;\n"
        "# the keypad keys and Ctrl with Left or Right keep working. dig_left and dig_right dig with\n"
        "# one key.\n";
    for (const KeySetting& setting : kKeySettings) {
        text += std::string(setting.name) + " = " + keyText(defaults.keys.*setting.key) + "\n";
    }
    text +=
        "\n"
        "# The gamepad: the d-pad and the left stick move and choose. Buttons: a, b, x, y, back,\n"
        "# guide, start, leftstick, rightstick, leftshoulder, rightshoulder, or none. pad_pause also\n"
        "# chooses on the menus and ends the name entry; pad_back is Escape.\n";
    for (const ButtonSetting& setting : kButtonSettings) {
        text += std::string(setting.name) + " = " + buttonText(defaults.pad.*setting.button) + "\n";
    }
    text +=
        "\n"
        "# The window: its size in multiples of 640x480 (1 to 4), and whether the game starts in\n"
        "# full screen (yes or no).\n"
        "scale = " +
        std::to_string(defaults.scale) + "\nfullscreen = " + (defaults.fullScreen ? "yes" : "no") +
        "\n"
        "\n"
        "# The sound effects on a level (yes or no); the music plays either way.\n"
        "sound_effects = " +
        (defaults.soundEffects ? "yes" : "no") + "\n";
    return text;
}

GameSettings withCommandLine(GameSettings settings, std::optional<int> scale, bool fullScreen) {
    if (scale) {
        settings.scale = *scale;
    }
    settings.fullScreen = settings.fullScreen || fullScreen;
    return settings;
}

SettingsRead parseSettings(std::string_view text, const std::string& fileName) {
    SettingsRead read;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        if (const std::size_t comment = line.find('#'); comment != std::string_view::npos) {
            line = line.substr(0, comment);
        }
        line = trimmed(line);
        if (line.empty()) {
            continue;
        }
        const std::string where = fileName + ":" + std::to_string(lineNumber) + ": ";
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            read.problems.push_back(where + "expected 'name = value'; the line is skipped");
            continue;
        }
        const std::string name = lowerCase(trimmed(line.substr(0, equals)));
        const std::string_view value = trimmed(line.substr(equals + 1));
        if (const std::string error = applySetting(read.settings, name, value); !error.empty()) {
            read.problems.push_back(where + error + "; the line is skipped");
        }
    }
    return read;
}

namespace {

// The default file, whole or not at all: written beside its place and renamed into it.
std::string writeDefaults(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        return error.message();
    }
    std::filesystem::path temporary = path;
    temporary += ".new." + std::to_string(getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        const std::string text = defaultSettingsText();
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, error);
            return "cannot write " + temporary.string();
        }
    }
    // Another game that wrote the file meanwhile has written the same text; either is whole.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return error.message();
    }
    return {};
}

}  // namespace

SettingsRead readSettingsFile(const std::filesystem::path& path, bool writeWhenMissing) {
    const std::string name = path.string();
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        SettingsRead read;
        if (writeWhenMissing) {
            if (const std::string failure = writeDefaults(path); !failure.empty()) {
                read.problems.push_back(name + ": the default settings cannot be written (" + failure +
                                        "); the game runs with them");
            } else {
                read.written = true;
            }
        }
        return read;
    }
    SettingsRead unreadable;
    if (error || status.type() != std::filesystem::file_type::regular) {
        unreadable.problems.push_back(name + ": not a file that can be read; the default settings apply");
        return unreadable;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kMostBytes) {
        unreadable.problems.push_back(name + ": larger than 64 KiB; the default settings apply");
        return unreadable;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in.is_open()) {
        text << in.rdbuf();
    }
    if (!in.is_open() || in.bad()) {
        unreadable.problems.push_back(name + ": cannot be read (" + std::strerror(errno) +
                                      "); the default settings apply");
        return unreadable;
    }
    return parseSettings(text.str(), name);
}
