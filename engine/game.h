// The game record: every piece of the game's state, owned by one value. Starting again is making
// the record anew.
#pragma once

#include "core/core_state.h"
#include "music/music_player.h"
#include "screens/screens_state.h"

class App;           // the driver's window and devices (app/app.h)
struct SoundEngine;  // the sound device's objects (music/sound_engine.h)

struct Game {
    // Making a game makes it the live one: the layers below reach their parts through it.
    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    CoreState core;
    ScreensState screens;
    // The game's one music player: what the sound thread plays.
    MusicPlayer music;

    // The running appMain's App and SoundEngine, for the crash report to shut down; null while
    // appMain does not run.
    App* currentApp = nullptr;
    SoundEngine* currentSoundEngine = nullptr;
};

// The live game.
Game& game();

// Ends the live game and makes a new one in its place, in its start state. Call it only while no
// game thread runs.
void startGameAnew();
