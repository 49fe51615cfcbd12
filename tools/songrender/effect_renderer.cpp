// A sound effect rendered tick by tick from a fresh engine, over channels that play nothing.
#include "tools/songrender/effect_renderer.h"

#include "music/level_table.h"
#include "music/sequencer.h"
#include "music/tone_generator.h"

EffectRenderer::EffectRenderer(SoundEffect effect) {
    buildLevelTable();
    soundEngine.noiseShift = 0x0000FFFF;
    sequencer = Sequencer{};  // no song: no envelope restarts in the events file
    startEffect(player, effect);
}

bool EffectRenderer::nextTick() {
    // What a song's tick step writes for channels that play no note.
    for (int c = 0; c < 3; ++c) {
        soundEngine.toneOff[c] = 0xFFFFFFFFu;
        soundEngine.noiseOff[c] = 0xFFFFFFFFu;
        soundEngine.volume[c] = 0;
    }
    playEffectTick(player, soundEngine);
    renderTick(soundEngine);
    ++ticksRendered;
    return true;
}
