// The played game's events and the sound effects that mark them.
#include "screens/play_sounds.h"

#include "core/music_request.h"
#include "play/play_state.h"

void requestEffect(SoundEffect effect) {
    if (coreState().soundEffectsOn.load(std::memory_order_relaxed)) {
        coreState().effectRequests.fetch_or(static_cast<std::uint8_t>(1u << static_cast<unsigned>(effect)),
                                            std::memory_order_relaxed);
    }
}

void requestPlayEffects(std::uint8_t events) {
    const struct {
        std::uint8_t event;
        SoundEffect effect;
    } kEffects[] = {
        {play::event::dig, SoundEffect::dig},           {play::event::crystal, SoundEffect::crystal},
        {play::event::trap, SoundEffect::trap},         {play::event::bury, SoundEffect::bury},
        {play::event::caught, SoundEffect::caught},     {play::event::complete, SoundEffect::complete},
        {play::event::gameOver, SoundEffect::gameOver},
    };
    for (const auto& entry : kEffects) {
        if ((events & entry.event) != 0) {
            requestEffect(entry.effect);
        }
    }
}
