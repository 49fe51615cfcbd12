// The settings gameapp-full plays with: its settings file under the command line.
#pragma once

#include <string>

#include "platform/sdl/command_line.h"
#include "tools/settings/game_settings.h"

namespace sdl {

// Reads --config's file or the usual one (writing its commented defaults on the first run), names
// each problem on standard error after `program`, puts --scale and --fullscreen over it and
// switches the sound effects as it says. A file that cannot be read gives the defaults.
GameSettings loadFullGameSettings(const CommandLine& commandLine, const std::string& program);

}  // namespace sdl
