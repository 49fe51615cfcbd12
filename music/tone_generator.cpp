// The software sound chip and its box-filter mixer.
//
// A tick is 4433 generator steps. Every step's channel levels cover about 12.7 of the block's
// 56448 sub-steps (64 per frame), and each frame receives, from every step that touches it,
// floor(level x sub-steps inside the frame / 64). The renderer works in two passes:
//   1. the step levels, into stepLevels: the level changes only in steps in which a counter
//      fires, so the runs between those are filled without stepping each counter;
//   2. the box filter, frame by frame: which steps touch a frame, and with how many sub-steps,
//      is the same in every tick, so that is a table made at compile time.
// Left and right travel together in one 32-bit word (left low, right high): a level is at most
// 8767, and a frame's shares add up to at most its level, so neither half carries into the other.
// A share is floor(level x sub-steps / 64) = the high half of level x (sub-steps x 1024), which is
// what SSE2's unsigned 16-bit high multiply gives, eight halves at a time.
#include "music/tone_generator.h"

#include <algorithm>
#include <array>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "music/level_table.h"

namespace {

constexpr int kMaxStepsPerFrame = 6;

// The steps that touch one frame: the first one and the sub-steps of each (0 past the last).
struct FrameSteps {
    std::uint16_t firstStep = 0;
    std::uint8_t subSteps[kMaxStepsPerFrame] = {};
};

constexpr std::uint32_t stepEnd(std::uint32_t step) {  // end sub-step of 0-based step, cut to the block
    return std::min<std::uint32_t>(((step + 1) * kPositionPerStep) >> 14, kSubStepsPerTick);
}

constexpr std::array<FrameSteps, kFramesPerTick> makeFrameSteps() {
    std::array<FrameSteps, kFramesPerTick> frames{};
    std::array<int, kFramesPerTick> count{};
    std::uint32_t begin = 0;
    for (std::uint32_t step = 0; step < kStepsPerTick; ++step) {
        std::uint32_t end = stepEnd(step);
        while (begin < end) {
            std::uint32_t frame = begin / 64;
            std::uint32_t pieceEnd = std::min(end, 64 * (frame + 1));
            if (count[frame] == 0) {
                frames[frame].firstStep = static_cast<std::uint16_t>(step);
            }
            int index = static_cast<int>(step) - frames[frame].firstStep;
            if (index >= kMaxStepsPerFrame) {
                throw "a frame touches more steps than the table holds";
            }
            frames[frame].subSteps[index] = static_cast<std::uint8_t>(pieceEnd - begin);
            count[frame] = index + 1;
            begin = pieceEnd;
        }
    }
    return frames;
}

constexpr std::array<FrameSteps, kFramesPerTick> kFrameSteps = makeFrameSteps();

// Each frame's step weights, sub-steps x 1024 (at most 13 x 1024: a step covers under 13 sub-steps),
// for the high multiply; each twice, for the left and the right half of the step's level.
struct alignas(16) FrameWeights {
    std::uint16_t weight[2 * kStepsReadPerFrame] = {};
};

constexpr std::array<FrameWeights, kFramesPerTick> makeFrameWeights() {
    std::array<FrameWeights, kFramesPerTick> weights{};
    for (int frame = 0; frame < kFramesPerTick; ++frame) {
        for (int k = 0; k < kMaxStepsPerFrame; ++k) {
            if (kFrameSteps[frame].subSteps[k] * 1024 > 0xFFFF) {
                throw "a step's share of a frame does not fit the weight";
            }
            weights[frame].weight[2 * k] = static_cast<std::uint16_t>(kFrameSteps[frame].subSteps[k] * 1024);
            weights[frame].weight[2 * k + 1] = weights[frame].weight[2 * k];
        }
    }
    return weights;
}

alignas(16) constexpr std::array<FrameWeights, kFramesPerTick> kFrameWeights = makeFrameWeights();

// Sets stepLevels[begin, end) to level; may also set up to three entries after the end, which are
// written again before the filter reads them (or are padding).
void fillLevels(std::uint32_t* stepLevels, std::uint64_t begin, std::uint64_t end, std::uint32_t level) {
#if defined(__SSE2__)
    __m128i packed = _mm_set1_epi32(static_cast<int>(level));
    for (std::uint64_t step = begin; step < end; step += 4) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(stepLevels + step), packed);
    }
#else
    std::fill(stepLevels + begin, stepLevels + end, level);
#endif
}

#if defined(__SSE2__)
// A frame's shares, in four 32-bit lanes (left and right in the halves of each) still to be added.
inline __m128i frameShares(const std::uint32_t* stepLevels, int frame) {
    const std::uint32_t* levels = stepLevels + kFrameSteps[frame].firstStep;
    const __m128i* weights = reinterpret_cast<const __m128i*>(kFrameWeights[frame].weight);
    __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(levels));
    __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(levels + 4));
    return _mm_add_epi16(_mm_mulhi_epu16(first, _mm_load_si128(weights)),
                         _mm_mulhi_epu16(second, _mm_load_si128(weights + 1)));
}
#endif

// Applies the box filter to the step levels: MixBlock[frame] = the sum of its steps' shares, left
// and right each in their own 16 bits.
void filterSteps(MixState& mix) {
    const std::uint32_t* stepLevels = mix.stepLevels;
    std::uint32_t* block = mix.MixBlock;
#if defined(__SSE2__)
    int frame = 0;
    for (; frame + 4 <= kFramesPerTick; frame += 4) {
        // Four frames' lanes, transposed and added: one frame's sum in each lane.
        __m128i a = frameShares(stepLevels, frame);
        __m128i b = frameShares(stepLevels, frame + 1);
        __m128i c = frameShares(stepLevels, frame + 2);
        __m128i d = frameShares(stepLevels, frame + 3);
        __m128i ab = _mm_add_epi16(_mm_unpacklo_epi32(a, b), _mm_unpackhi_epi32(a, b));
        __m128i cd = _mm_add_epi16(_mm_unpacklo_epi32(c, d), _mm_unpackhi_epi32(c, d));
        __m128i sums = _mm_add_epi16(_mm_unpacklo_epi64(ab, cd), _mm_unpackhi_epi64(ab, cd));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(block + frame), sums);
    }
    for (; frame < kFramesPerTick; ++frame) {
        __m128i sum = frameShares(stepLevels, frame);
        sum = _mm_add_epi16(sum, _mm_shuffle_epi32(sum, _MM_SHUFFLE(1, 0, 3, 2)));
        sum = _mm_add_epi16(sum, _mm_shuffle_epi32(sum, _MM_SHUFFLE(2, 3, 0, 1)));
        block[frame] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(sum));
    }
#else
    for (int frame = 0; frame < kFramesPerTick; ++frame) {
        const std::uint32_t* levels = stepLevels + kFrameSteps[frame].firstStep;
        const std::uint16_t* weights = kFrameWeights[frame].weight;
        std::uint32_t left = 0;
        std::uint32_t right = 0;
        for (int k = 0; k < kMaxStepsPerFrame; ++k) {
            left += ((levels[k] & 0xFFFF) * weights[2 * k]) >> 16;
            right += ((levels[k] >> 16) * weights[2 * k]) >> 16;
        }
        block[frame] = left | (right << 16);
    }
#endif
}

// The step index (0-based, within the tick) at which a counter next fires: it fires in the step
// in which counter + 1 reaches its period; a period of 0 acts as 1.
constexpr std::uint64_t firstFiring(std::uint32_t counter, std::uint32_t period) {
    return static_cast<std::uint64_t>(counter) + 1 >= period ? 0 : static_cast<std::uint64_t>(period) - counter - 1;
}

constexpr std::uint64_t firingInterval(std::uint32_t period) {
    return period == 0 ? 1 : period;
}

// How often a counter whose next firing is at step `next` fires in the rest of the tick, and
// where its next firing then lies.
constexpr std::uint64_t firingsInTick(std::uint64_t& next, std::uint64_t interval) {
    if (next >= kStepsPerTick) {
        return 0;
    }
    std::uint64_t count = 1 + (kStepsPerTick - 1 - next) / interval;
    next += count * interval;
    return count;
}

// The counter after the tick's last step, from its next firing.
constexpr std::uint32_t counterAfterTick(std::uint64_t next, std::uint64_t interval) {
    return static_cast<std::uint32_t>(interval + kStepsPerTick - 1 - next);
}

// The noise register after n shifts, up to 14 at a time: within 14 shifts every new bit comes
// from taps (bits 13 and 16) that are still bits of the starting register.
std::uint32_t shiftNoise(std::uint32_t u, std::uint64_t n) {
    while (n > 0) {
        std::uint32_t k = static_cast<std::uint32_t>(std::min<std::uint64_t>(n, 14));
        std::uint32_t fresh = (~(u ^ (u >> 3)) >> (14 - k)) & ((1u << k) - 1);
        u = (u << k) | fresh;
        n -= k;
    }
    return u;
}

// The chip as a tick renders it: its registers, worked on in place, and the levels its channels
// sound at while they are gated on.
struct TickState {
    SoundChip& chip;
    std::uint32_t mutedChannels;      // bit c: channel c adds nothing to the mix
    std::uint32_t amplitude[3] = {};  // each channel's packed level while it is gated on

    // The packed levels of the channels' volumes (or the envelope's level); after a volume or an
    // envelope change.
    void updateAmplitudes() {
        for (int c = 0; c < 3; ++c) {
            std::uint32_t v = (chip.volume[c] & 16) != 0 ? (chip.envLevel >> 1) & 15 : chip.volume[c] & 15;
            amplitude[c] =
                ((mutedChannels >> c) & 1) != 0 ? 0 : LevelTable[32 * c + v] | (LevelTable[32 * c + 16 + v] << 16);
        }
    }

    // The packed level of the current state, or of the current state with the given noise output.
    std::uint32_t levels() const { return levelsWithNoise(chip.noiseOutput); }
    std::uint32_t levelsWithNoise(std::uint32_t noise) const {
        std::uint32_t packed = 0;
        for (int c = 2; c >= 0; --c) {
            std::uint32_t gate = (chip.toneOutput[c] | chip.toneOff[c]) & (chip.noiseOff[c] | noise);
            packed += gate & amplitude[c];
        }
        return packed;
    }
};

void shiftNoiseOnce(SoundChip& chip) {
    std::uint32_t u = chip.noiseShift;
    chip.noiseShift = (2 * u + 1) ^ (((u >> 13) ^ (u >> 16)) & 1);
    chip.noiseOutput = 0u - ((chip.noiseShift >> 16) & 1u);  // all ones while bit 16 is set: no branch on noise
}

void moveEnvelope(SoundChip& chip) {
    chip.envLevel += static_cast<std::uint32_t>(chip.envStep);
    if ((chip.envLevel & ~31u) != 0) {
        std::uint32_t m = 1u << (chip.envShape & 31);
        if ((m & 0x82FF) != 0) {
            chip.envLevel = 0;
            chip.envStep = 0;
        } else if ((m & 0x1100) != 0) {
            chip.envLevel &= 31;
        } else if ((m & 0x4400) != 0) {
            chip.envStep = -chip.envStep;
            chip.envLevel += static_cast<std::uint32_t>(chip.envStep);
        } else {
            chip.envLevel = 31;
            chip.envStep = 0;
        }
    }
}

}  // namespace

void restartEnvelope(SoundChip& chip, std::uint8_t shape) {
    chip.envShape = shape;
    chip.envCounter = 0;
    if ((shape & 4) != 0) {
        chip.envLevel = 0;
        chip.envStep = 1;
    } else {
        chip.envLevel = 31;
        chip.envStep = -1;
    }
}

// Only counters whose firing can change the level make events: a tone that does not gate its
// channel or whose channel is at volume 0, noise that gates no sounding channel, an envelope
// that no channel follows. Those are advanced in closed form after the tick.
void renderTick(SoundChip& chip, MixState& mix, std::uint32_t mutedChannels) {
    std::uint32_t* stepLevels = mix.stepLevels;
    TickState state{chip, mutedChannels};
    bool toneLive[3];
    bool noiseLive = false;
    bool envelopeLive = false;
    std::uint64_t toneNext[3];
    std::uint64_t toneInterval[3];
    for (int c = 0; c < 3; ++c) {
        bool sounding = (chip.volume[c] & 31) != 0;
        toneLive[c] = sounding && chip.toneOff[c] != 0xFFFFFFFFu;
        noiseLive = noiseLive || (sounding && chip.noiseOff[c] != 0xFFFFFFFFu);
        envelopeLive = envelopeLive || (chip.volume[c] & 16) != 0;
        toneNext[c] = firstFiring(chip.toneCounter[c], chip.tonePeriod[c]);
        toneInterval[c] = firingInterval(chip.tonePeriod[c]);
    }
    std::uint64_t noiseNext = firstFiring(chip.noiseCounter, chip.noisePeriod);
    std::uint64_t noiseInterval = firingInterval(chip.noisePeriod);
    std::uint64_t envelopeNext = firstFiring(chip.envCounter, chip.envPeriod);
    std::uint64_t envelopeInterval = firingInterval(chip.envPeriod);

    constexpr std::uint64_t kNever = ~0ull;
    state.updateAmplitudes();
    std::uint32_t level = state.levels();
    std::uint64_t step = 0;
    // The next firing of each live counter, kNever for the others (which never reach `next`).
    std::uint64_t toneEvent[3];
    for (int c = 0; c < 3; ++c) {
        toneEvent[c] = toneLive[c] ? toneNext[c] : kNever;
    }
    std::uint64_t noiseEvent = noiseLive ? noiseNext : kNever;
    std::uint64_t envelopeEvent = envelopeLive ? envelopeNext : kNever;
    while (true) {
        std::uint64_t next = std::min(std::min(std::uint64_t{kStepsPerTick}, envelopeEvent),
                                      std::min(toneEvent[0], std::min(toneEvent[1], toneEvent[2])));
        if (noiseEvent < next) {
            // Noise alone until then: the level is one of two.
            std::uint32_t levelNoiseOff = state.levelsWithNoise(0);
            std::uint32_t levelNoiseFlip = state.levelsWithNoise(0xFFFFFFFFu) ^ levelNoiseOff;
            do {
                fillLevels(stepLevels, step, noiseEvent, level);
                shiftNoiseOnce(chip);
                level = levelNoiseOff ^ (levelNoiseFlip & chip.noiseOutput);
                stepLevels[noiseEvent] = level;
                step = noiseEvent + 1;
                noiseEvent += noiseInterval;
            } while (noiseEvent < next);
        }
        next = std::min(next, noiseEvent);
        fillLevels(stepLevels, step, next, level);
        if (next == kStepsPerTick) {
            break;
        }
        if (noiseEvent == next) {
            shiftNoiseOnce(chip);
            noiseEvent += noiseInterval;
        }
        if (envelopeEvent == next) {
            moveEnvelope(chip);
            state.updateAmplitudes();
            envelopeEvent += envelopeInterval;
        }
        for (int c = 2; c >= 0; --c) {
            if (toneEvent[c] == next) {
                chip.toneOutput[c] = ~chip.toneOutput[c];
                toneEvent[c] += toneInterval[c];
            }
        }
        level = state.levels();
        stepLevels[next] = level;
        step = next + 1;
    }
    for (int c = 0; c < 3; ++c) {
        toneNext[c] = toneLive[c] ? toneEvent[c] : toneNext[c];
    }
    noiseNext = noiseLive ? noiseEvent : noiseNext;
    envelopeNext = envelopeLive ? envelopeEvent : envelopeNext;

    // The counters that made no events: the same firings, counted.
    for (int c = 0; c < 3; ++c) {
        if (!toneLive[c] && (firingsInTick(toneNext[c], toneInterval[c]) & 1) != 0) {
            chip.toneOutput[c] = ~chip.toneOutput[c];
        }
        chip.toneCounter[c] = counterAfterTick(toneNext[c], toneInterval[c]);
    }
    if (!noiseLive) {
        std::uint64_t shifts = firingsInTick(noiseNext, noiseInterval);
        if (shifts != 0) {
            chip.noiseShift = shiftNoise(chip.noiseShift, shifts);
            chip.noiseOutput = (chip.noiseShift & 0x10000) != 0 ? 0xFFFFFFFFu : 0u;
        }
    }
    if (!envelopeLive) {
        std::uint64_t moves = firingsInTick(envelopeNext, envelopeInterval);
        for (std::uint64_t i = 0; i < moves && chip.envStep != 0; ++i) {
            moveEnvelope(chip);
        }
    }
    chip.noiseCounter = counterAfterTick(noiseNext, noiseInterval);
    chip.envCounter = counterAfterTick(envelopeNext, envelopeInterval);
    chip.levelLeft = level & 0xFFFF;
    chip.levelRight = level >> 16;

    filterSteps(mix);
    // The last step ends at sub-step 56450, beyond the block: the closing span is empty.
    accumulateLevels(chip, mix, stepEnd(kStepsPerTick - 1), kSubStepsPerTick);
}

void accumulateLevels(const SoundChip& chip, MixState& mix, std::uint32_t a, std::uint32_t b) {
    std::uint32_t* block = mix.MixBlock;
    a = std::min(a, kSubStepsPerTick);
    b = std::min(b, kSubStepsPerTick);
    while (a < b) {
        std::uint32_t frame = a / 64;
        std::uint32_t end = std::min(b, 64 * (frame + 1));
        std::uint32_t n = end - a;
        std::uint32_t left = (block[frame] & 0xFFFF) + chip.levelLeft * n / 64;
        std::uint32_t right = (block[frame] >> 16) + chip.levelRight * n / 64;
        block[frame] = (left & 0xFFFF) | (right << 16);
        a = end;
    }
}
