// The game record and the one live game.
#include "engine/game.h"

#include <memory>

namespace {

// The live game, made before main runs and made anew by startGameAnew.
Game liveGame;

}  // namespace

// Every part is value-initialised: what has no start value of its own starts zero-filled, as a
// process-wide record would.
Game::Game() : core(), screens(), music() {
    liveCoreState = &core;
    liveScreensState = &screens;
}

Game::~Game() {
    if (liveCoreState == &core) {
        liveCoreState = nullptr;
    }
    if (liveScreensState == &screens) {
        liveScreensState = nullptr;
    }
}

Game& game() {
    return liveGame;
}

void startGameAnew() {
    std::destroy_at(&liveGame);
    std::construct_at(&liveGame);
}
