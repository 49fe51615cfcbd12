// The command line of the Linux gameapp, gameapp-early and gameapp-full: --help, --version, --scale,
// --fullscreen, and the full game's --levels.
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
};

// Reads the arguments; program is the name the texts use (gameapp, gameapp-early or gameapp-full).
// Only the full game, where the levels are played, takes --levels.
CommandLine parseCommandLine(int argc, const char* const* argv, const std::string& program, bool fullGame = false);

}  // namespace sdl
