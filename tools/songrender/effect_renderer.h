// Rendering a sound effect alone, as the game's sound thread plays it over silent music.
#pragma once

#include <cstdint>
#include <string>

#include "music/sound_effects.h"
#include "music/sound_engine.h"

class EffectRenderer {
public:
    // A fresh engine with every channel silent and the effect about to start.
    explicit EffectRenderer(SoundEffect effect);

    // Renders the next tick into MixBlock: the effect's tick on its channel while it lasts, then
    // silence. Never fails.
    bool nextTick();

    const SoundEngine& engine() const { return soundEngine; }
    std::uint64_t ticks() const { return ticksRendered; }
    bool faulted() const { return false; }
    std::string faultMessage() const { return {}; }

private:
    SoundEngine soundEngine;
    EffectPlayer player;
    std::uint64_t ticksRendered = 0;
};
