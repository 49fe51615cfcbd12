// Which build of the game runs.
#include "core/game_build.h"

GameBuild gameBuild = GameBuild::standard;
