// The command line of the Linux gameapp, gameapp-early and gameapp-full: --help, --version, --scale,
// --refresh, --fullscreen, and the full game's --levels, --start-level and replay files.
#pragma once

#include <string>

namespace sdl {

struct CommandLine {
    enum class Action { run, help, version, refuse };
    Action action = Action::run;
    int scale = 1;            // the window's size in whole multiples of the game's 640x480
    bool fullScreen = false;  // switch to full screen once the window is there, as Alt+Enter does
    std::string text;         // help: the usage; version: the version line; refuse: the reason and the usage
    std::string levelsPath;   // the full game: the levels file to play; empty: the built-in levels
    // The rate to pace and step the clock at (Hz); 0: the display's.
    unsigned refreshRate = 0;
    // The full game: the level a new game starts on at once (0: the menu), and the replay files:
    // the recording to write, the recording to play instead of the keyboard, the state lines to write.
    unsigned startLevel = 0;
    std::string recordPath;
    std::string replayPath;
    std::string statePath;
    // The full game: the settings file to read instead of the usual one, and whether --scale was
    // given (the command line wins over the file).
    std::string configPath;
    bool scaleGiven = false;
};

// Reads the arguments; program is the name the texts use (gameapp, gameapp-early or gameapp-full).
// Only the full game, where the levels are played, takes --levels.
CommandLine parseCommandLine(int argc, const char* const* argv, const std::string& program, bool fullGame = false);

}  // namespace sdl
