// Which build of the game runs: the standard one or the earlier one.
#pragma once

enum class GameBuild { standard, early };

// Set by the program's entry point before the game starts; standard unless it says otherwise.
extern GameBuild gameBuild;
