// The Windows process entry shared by both builds of the game.
#pragma once

#include "core/game_build.h"

namespace win32 {

// Installs the Windows platform, selects the build, runs the game's process entry and ends the
// process with exit code 0. Never returns.
[[noreturn]] void runGame(GameBuild build);

}  // namespace win32
