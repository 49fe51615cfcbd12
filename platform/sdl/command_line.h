// The command line of the Linux gameapp, gameapp-early and gameapp-full: --help, --version and --scale.
#pragma once

#include <string>

#include "app/game_build.h"

namespace sdl {

struct CommandLine {
    enum class Action { run, help, version, refuse };
    Action action = Action::run;
    int scale = 1;     // the window's size in whole multiples of the game's 640x480
    std::string text;  // help: the usage; version: the version line; refuse: the reason and the usage
};

// Reads the arguments; program is the name the texts use (gameapp, gameapp-early or gameapp-full),
// build the build whose keys the help lists (the standard and early builds share theirs).
CommandLine parseCommandLine(int argc, const char* const* argv, const std::string& program, GameBuild build);

}  // namespace sdl
