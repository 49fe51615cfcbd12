// Which build of the game runs: the standard one, the earlier one, or the full game in which the
// runner is played.
#pragma once

enum class GameBuild { standard, early, full };
