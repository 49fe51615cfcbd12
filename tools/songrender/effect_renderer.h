// Rendering a sound effect alone, as the game's sound thread plays it over silent music.
#pragma once

#include <cstdint>
#include <string>

#include "music/music_player.h"
#include "music/sound_effects.h"

class EffectRenderer {
public:
    // A fresh music player of its own, with every channel silent and the effect about to start.
    explicit EffectRenderer(SoundEffect effect);

    // Renders the next tick into player().mix.MixBlock: the effect's tick on its channel while it lasts, then
    // silence. Never fails.
    bool nextTick();

    const MusicPlayer& player() const { return music; }
    std::uint64_t ticks() const { return ticksRendered; }
    bool faulted() const { return false; }
    std::string faultMessage() const { return {}; }

private:
    MusicPlayer music;  // no song: its sequencer restarts no envelope in the events file
    std::uint64_t ticksRendered = 0;
};
