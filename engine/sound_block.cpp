// The game's sound block: song requests, the sequencer's rows and ticks, the effects, the mix.
#include "engine/sound_block.h"

#include "core/music_request.h"
#include "engine/game.h"

namespace {

bool isSong(std::uint8_t request) {
    return request >= 2 && request <= 11;
}

}  // namespace

bool renderSoundBlock(SoundBlockState& state, MusicPlayer& music) {
    if (!state.playing) {
        const std::uint8_t request = game().core.musicRequest.load(std::memory_order_relaxed);
        if (request == 0) {
            return false;
        }
        game().core.musicRequest.store(0, std::memory_order_relaxed);
        if (!startSong(music.sequencer, request)) {
            return false;  // no such song: the request is dropped
        }
        state.playing = true;
    }
    while (state.ticksLeft == 0) {
        const std::uint8_t pending = game().core.musicRequest.load(std::memory_order_relaxed);
        if (isSong(pending)) {
            state.playing = false;  // the next call starts it
            return false;
        }
        if (pending != 0) {
            game().core.musicRequest.store(0, std::memory_order_relaxed);  // no such song: keep playing
        }
        state.ticksLeft = stepRow(music.sequencer);
    }
    --state.ticksLeft;
    stepTick(music.sequencer, music.chip);
    stepEffect(music.effects, music.chip, game().core.effectRequests.exchange(0, std::memory_order_relaxed));
    renderTick(music.chip, music.mix);
    return true;
}
