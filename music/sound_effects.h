// The full game's sound effects: short patterns the sound thread plays on channel C over the
// music, and how the requests the frame thread hands it (core/music_request.h) start them.
#pragma once

#include <cstdint>
#include <string_view>

struct SoundChip;

enum class SoundEffect : std::uint8_t { crystal, dig, trap, bury, caught, complete, gameOver };

inline constexpr int kSoundEffectCount = 7;

// The channel an effect takes for its length: C (the level song's drums and echo). The music's
// sequencer keeps stepping that channel meanwhile, so it comes back where the song has got to.
inline constexpr int kEffectChannel = 2;

// The effect the sound thread is playing: which, and how many of its ticks have played.
struct EffectPlayer {
    int effect = -1;  // a SoundEffect, or -1 for none
    std::uint32_t tick = 0;
};

// The effect's name (crystal, dig, trap, bury, caught, complete, gameover) and its length in ticks
// of 1/50 s.
std::string_view effectName(SoundEffect effect);
std::uint32_t effectTicks(SoundEffect effect);

// What the effect plays at one of its ticks on its channel: the tone period (0 for no tone), the
// noise period (0 for no noise) and the volume 0 to 15.
struct EffectTick {
    std::uint32_t tonePeriod = 0;
    std::uint32_t noisePeriod = 0;
    std::uint32_t volume = 0;
};
EffectTick effectTick(SoundEffect effect, std::uint32_t tick);

// The effect of a name, or false.
bool effectNamed(std::string_view name, SoundEffect& effect);

// Starts an effect from its first tick, in place of the one playing.
void startEffect(EffectPlayer& player, SoundEffect effect);

// Takes the requests of the frame thread (bit n for SoundEffect n): a request starts its effect
// unless a weightier one is playing (game over over level complete over caught over the rest;
// among those four the latest wins). Called by the sound thread at every tick.
void takeEffectRequests(EffectPlayer& player, std::uint8_t requests);

// Writes the playing effect's tick over the effect channel's settings and moves it on by a tick;
// once the effect has played, the channel is left to the music's next tick step. Without an
// effect it changes nothing.
void playEffectTick(EffectPlayer& player, SoundChip& chip);

// The sound thread's effect step, after the sequencer's stepTick and before renderTick: the
// requests taken since the last tick, then the effect's tick.
inline void stepEffect(EffectPlayer& player, SoundChip& chip, std::uint8_t requests) {
    takeEffectRequests(player, requests);
    playEffectTick(player, chip);
}
