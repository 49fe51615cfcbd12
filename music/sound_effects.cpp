// The sound effects' patterns, their requests and the tick step that plays them over the music.
#include "music/sound_effects.h"

#include <algorithm>
#include <array>

#include "music/sound_chip.h"

namespace {

// One stretch of an effect: `ticks` ticks that go in a straight line from the first tone and
// volume to the last (both reached). A tone of 0 Hz is none; noise is the noise period, 0 for none.
struct EffectRow {
    std::uint32_t ticks;
    std::uint32_t fromHz;
    std::uint32_t toHz;
    std::uint32_t fromVolume;
    std::uint32_t toVolume;
    std::uint32_t noise;
};

struct EffectPattern {
    std::string_view name;
    int weight;  // a request starts unless a weightier effect plays
    std::array<EffectRow, 4> rows;
};

// The generator steps a second: a channel's tone at period P is kStepsPerSecond / (2 P) Hz.
constexpr std::uint32_t kStepsPerSecond = 4433 * 50;

// In SoundEffect order.
constexpr std::array<EffectPattern, kSoundEffectCount> kPatterns = {{
    // a chime: G, C, G, rising
    {"crystal", 0, {{{2, 1568, 1568, 13, 13, 0}, {2, 2093, 2093, 13, 13, 0}, {6, 3136, 3136, 12, 2, 0}}}},
    // a scrape falling into a hiss
    {"dig", 0, {{{3, 440, 220, 13, 11, 3}, {5, 0, 0, 10, 2, 8}}}},
    // a fall, two octaves down
    {"trap", 0, {{{12, 880, 220, 12, 8, 0}, {4, 220, 220, 6, 0, 0}}}},
    // a thud, then a low rumble dying away
    {"bury", 0, {{{2, 196, 196, 15, 15, 24}, {10, 110, 55, 14, 0, 0}}}},
    // three sighs down and a last slide
    {"caught",
     1,
     {{{6, 784, 740, 13, 13, 0}, {6, 622, 587, 13, 13, 0}, {6, 523, 494, 13, 13, 0}, {14, 392, 196, 13, 0, 0}}}},
    // a fanfare: C, E, G and the high C held as it fades
    {"complete",
     2,
     {{{4, 1047, 1047, 13, 13, 0},
       {4, 1319, 1319, 13, 13, 0},
       {4, 1568, 1568, 13, 13, 0},
       {16, 2093, 2093, 13, 0, 0}}}},
    // a slow descent by semitones, then down an octave as it fades
    {"gameover",
     3,
     {{{12, 392, 392, 12, 12, 0}, {12, 370, 370, 12, 12, 0}, {12, 349, 349, 12, 12, 0}, {34, 330, 165, 12, 0, 0}}}},
}};

const EffectPattern& pattern(SoundEffect effect) {
    return kPatterns[static_cast<std::size_t>(effect)];
}

int weight(int effect) {
    return kPatterns[static_cast<std::size_t>(effect)].weight;
}

// Where a row's value is at tick t of n.
std::uint32_t along(std::uint32_t from, std::uint32_t to, std::uint32_t t, std::uint32_t n) {
    if (n <= 1) {
        return from;
    }
    const auto span = static_cast<std::int64_t>(to) - static_cast<std::int64_t>(from);
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(from) + span * t / (n - 1));
}

}  // namespace

std::string_view effectName(SoundEffect effect) {
    return pattern(effect).name;
}

std::uint32_t effectTicks(SoundEffect effect) {
    std::uint32_t ticks = 0;
    for (const EffectRow& row : pattern(effect).rows) {
        ticks += row.ticks;
    }
    return ticks;
}

EffectTick effectTick(SoundEffect effect, std::uint32_t tick) {
    for (const EffectRow& row : pattern(effect).rows) {
        if (tick >= row.ticks) {
            tick -= row.ticks;
            continue;
        }
        EffectTick result;
        const std::uint32_t hz = along(row.fromHz, row.toHz, tick, row.ticks);
        if (hz != 0) {
            result.tonePeriod = std::min<std::uint32_t>((kStepsPerSecond + hz) / (2 * hz), 0xFFF);
        }
        result.noisePeriod = row.noise;
        result.volume = along(row.fromVolume, row.toVolume, tick, row.ticks);
        return result;
    }
    return EffectTick{};
}

bool effectNamed(std::string_view name, SoundEffect& effect) {
    for (int n = 0; n < kSoundEffectCount; ++n) {
        if (kPatterns[static_cast<std::size_t>(n)].name == name) {
            effect = static_cast<SoundEffect>(n);
            return true;
        }
    }
    return false;
}

void startEffect(EffectPlayer& player, SoundEffect effect) {
    player.effect = static_cast<int>(effect);
    player.tick = 0;
}

void takeEffectRequests(EffectPlayer& player, std::uint8_t requests) {
    if (requests != 0) {
        // The weightiest effect asked for; among equals the one latest in SoundEffect order.
        int chosen = -1;
        for (int n = 0; n < kSoundEffectCount; ++n) {
            if ((requests >> n & 1) != 0 && (chosen < 0 || weight(n) >= weight(chosen))) {
                chosen = n;
            }
        }
        if (player.effect < 0 || weight(chosen) >= weight(player.effect)) {
            startEffect(player, static_cast<SoundEffect>(chosen));
        }
    }
}

void playEffectTick(EffectPlayer& player, SoundChip& chip) {
    if (player.effect < 0) {
        return;
    }
    const auto effect = static_cast<SoundEffect>(player.effect);
    const EffectTick tick = effectTick(effect, player.tick);
    const int c = kEffectChannel;
    chip.tonePeriod[c] = tick.tonePeriod;
    chip.toneOff[c] = tick.tonePeriod != 0 ? 0 : 0xFFFFFFFFu;
    chip.noiseOff[c] = tick.noisePeriod != 0 ? 0 : 0xFFFFFFFFu;
    if (tick.noisePeriod != 0) {
        chip.noisePeriod = tick.noisePeriod;
    }
    chip.volume[c] = tick.volume;
    if (++player.tick >= effectTicks(effect)) {
        player.effect = -1;
    }
}
