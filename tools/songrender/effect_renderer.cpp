// A sound effect rendered tick by tick on a fresh music player, over channels that play nothing.
#include "tools/songrender/effect_renderer.h"

#include "music/tone_generator.h"

EffectRenderer::EffectRenderer(SoundEffect effect) {
    music.chip.noiseShift = 0x0000FFFF;
    startEffect(music.effects, effect);
}

bool EffectRenderer::nextTick() {
    // What a song's tick step writes for channels that play no note.
    for (int c = 0; c < 3; ++c) {
        music.chip.toneOff[c] = 0xFFFFFFFFu;
        music.chip.noiseOff[c] = 0xFFFFFFFFu;
        music.chip.volume[c] = 0;
    }
    playEffectTick(music.effects, music.chip);
    renderTick(music.chip, music.mix);
    ++ticksRendered;
    return true;
}
