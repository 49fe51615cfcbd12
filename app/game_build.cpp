// Which build of the game runs.
#include "app/game_build.h"

GameBuild gameBuild = GameBuild::standard;
