// A plain, step-by-step model of the tone generator.
#include "reference_chip.h"

#include <algorithm>
#include <iterator>

#include "music/level_table.h"

namespace {

void accumulate(const SoundChip& e, std::uint32_t (&block)[882], std::uint32_t a, std::uint32_t b) {
    a = std::min<std::uint32_t>(a, 56448);
    b = std::min<std::uint32_t>(b, 56448);
    for (std::uint32_t frame = a / 64; a < b; ++frame) {
        std::uint32_t end = std::min(b, 64 * (frame + 1));
        std::uint32_t n = end - a;
        std::uint32_t left = (block[frame] & 0xFFFF) + e.levelLeft * n / 64;
        std::uint32_t right = (block[frame] >> 16) + e.levelRight * n / 64;
        block[frame] = left | (right << 16);
        a = end;
    }
}

}  // namespace

void referenceRenderTick(SoundChip& e, std::uint32_t (&block)[882]) {
    std::fill(std::begin(block), std::end(block), 0u);
    std::uint32_t p = 0;
    std::uint32_t e0 = 0;
    for (int step = 0; step < 4433; ++step) {
        p += 208635;
        e.noiseCounter += 1;
        if (e.noiseCounter >= e.noisePeriod) {
            std::uint32_t u = e.noiseShift;
            e.noiseShift = (2 * u + 1) ^ (((u >> 13) ^ (u >> 16)) & 1);
            e.noiseCounter = 0;
            e.noiseOutput = (e.noiseShift >> 16) & 1 ? 0xFFFFFFFFu : 0u;
        }
        e.envCounter += 1;
        if (e.envCounter >= e.envPeriod) {
            e.envLevel += static_cast<std::uint32_t>(e.envStep);
            e.envCounter = 0;
            if (e.envLevel > 31) {
                std::uint32_t m = 1u << (e.envShape & 31);
                if (m & 0x82FF) {
                    e.envLevel = 0;
                    e.envStep = 0;
                } else if (m & 0x1100) {
                    e.envLevel &= 31;
                } else if (m & 0x4400) {
                    e.envStep = -e.envStep;
                    e.envLevel += static_cast<std::uint32_t>(e.envStep);
                } else {
                    e.envLevel = 31;
                    e.envStep = 0;
                }
            }
        }
        e.levelLeft = 0;
        e.levelRight = 0;
        for (int c = 2; c >= 0; --c) {
            e.toneCounter[c] += 1;
            if (e.toneCounter[c] >= e.tonePeriod[c]) {
                e.toneOutput[c] = ~e.toneOutput[c];
                e.toneCounter[c] = 0;
            }
            std::uint32_t v = (e.volume[c] & 16) ? e.envLevel >> 1 : e.volume[c] & 15;
            std::uint32_t gate = (e.toneOutput[c] | e.toneOff[c]) & (e.noiseOff[c] | e.noiseOutput);
            e.levelLeft += gate & LevelTable[32 * c + v];
            e.levelRight += gate & LevelTable[32 * c + 16 + v];
        }
        std::uint32_t end = p >> 14;
        accumulate(e, block, e0, end);
        e0 = end;
    }
    accumulate(e, block, e0, 56448);
}
