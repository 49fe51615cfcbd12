// One music player: everything a song and the sound effects need to play, as one value. The game
// owns one (app/sound_stream.h); a tool may own as many as it renders at once.
#pragma once

#include "music/sequencer.h"
#include "music/sound_chip.h"
#include "music/sound_effects.h"
#include "music/tone_generator.h"

struct MusicPlayer {
    Sequencer sequencer;  // the song, its place, and its period table
    SoundChip chip;       // the generator's registers and counters
    EffectPlayer effects;
    MixState mix;  // the block the last tick rendered, and the generator's scratch levels
};
