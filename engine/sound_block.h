// The game's sound: what a front end calls for each block of sound it needs.
#pragma once

#include <cstdint>

#include "music/music_player.h"

// Where the sound stands between blocks: whether a song plays and the ticks left of its current
// row.
struct SoundBlockState {
    bool playing = false;
    std::uint32_t ticksLeft = 0;
};

// Renders the next block (one tick: 882 stereo frames) with the player, into its mix.MixBlock, and
// returns true; or returns false with nothing rendered while no song plays. A song starts when musicRequest asks for
// one (the request is taken; a song that does not exist is dropped); a new song request stops the playing song at the
// end of its row, and the next call takes it. Any other request is dropped. While no song plays, a front end waits a
// little (the sound thread: 2 ms) before it asks again.
bool renderSoundBlock(SoundBlockState& state, MusicPlayer& music);
