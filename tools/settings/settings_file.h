// The full game's settings file, gameapp.conf: its place, its text, and reading it line by line,
// where a bad line is named and skipped and the rest applies.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/settings/game_settings.h"

struct SettingsRead {
    GameSettings settings;
    // One line each, "FILE:LINE: what is wrong; the line is skipped", or about the file as a whole;
    // for the event log.
    std::vector<std::string> problems;
    bool written = false;  // the file was missing and the commented defaults were written
};

// $XDG_CONFIG_HOME/gameapp/gameapp.conf, by default ~/.config/gameapp/gameapp.conf; on Windows
// %APPDATA%\gameapp\gameapp.conf. Empty when none of those variables is set.
std::filesystem::path defaultSettingsPath();

// The commented file written on the first run: every setting at its default.
std::string defaultSettingsText();

// The settings of a file's text; `fileName` names the file in the problems.
SettingsRead parseSettings(std::string_view text, const std::string& fileName);

// Reads the file at `path`. A missing file gives the defaults, and with `writeWhenMissing` the
// commented default file is written in its place (whole or not at all, its folder made). A file
// that cannot be read (a folder, no permission, larger than 64 KiB) gives the defaults and one
// problem; nothing is ever written over an existing file.
SettingsRead readSettingsFile(const std::filesystem::path& path, bool writeWhenMissing);

// The settings with the command line's window options over them: --scale when given, and
// --fullscreen (a flag: it can only switch full screen on).
GameSettings withCommandLine(GameSettings settings, std::optional<int> scale, bool fullScreen);
