// Tests of the tone generator: level table, the first tick of the minimal song, steady levels,
// envelope shapes, the noise register, and bit-exactness against the step-by-step model.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "music/level_table.h"
#include "music/tone_generator.h"
#include "reference_chip.h"

namespace {

constexpr std::uint32_t kAllOnes = 0xFFFFFFFFu;

std::uint32_t left(std::uint32_t frame) {
    return frame & 0xFFFF;
}
std::uint32_t right(std::uint32_t frame) {
    return frame >> 16;
}

SoundChip freshEngine() {
    SoundChip engine;
    engine.noiseShift = 0x0000FFFF;
    return engine;
}

// Channel c sounds steadily at volume v: tone and noise both leave it open.
void openChannel(SoundChip& engine, int c, std::uint32_t v) {
    engine.toneOff[c] = kAllOnes;
    engine.noiseOff[c] = kAllOnes;
    engine.volume[c] = v;
}

void silenceChannel(SoundChip& engine, int c) {
    engine.toneOff[c] = kAllOnes;
    engine.noiseOff[c] = kAllOnes;
    engine.volume[c] = 0;
}

class ToneGenerator : public ::testing::Test {
protected:
    MixState mix;
};

TEST_F(ToneGenerator, LevelTableRows) {
    const std::uint32_t full[16] = {0, 63, 92, 135, 200, 294, 411, 673, 793, 1275, 1779, 2233, 2819, 3541, 4211, 4999};
    const std::uint32_t faint[16] = {0, 6, 8, 13, 19, 28, 40, 65, 77, 124, 173, 218, 275, 345, 411, 488};
    const std::uint32_t centre[16] = {0, 41, 60, 88, 131, 192, 269, 441, 520, 836, 1167, 1465, 1849, 2323, 2763, 3280};
    for (int v = 0; v < 16; ++v) {
        EXPECT_EQ(LevelTable[0 + v], full[v]);     // A left
        EXPECT_EQ(LevelTable[16 + v], faint[v]);   // A right
        EXPECT_EQ(LevelTable[32 + v], centre[v]);  // B left
        EXPECT_EQ(LevelTable[48 + v], centre[v]);  // B right
        EXPECT_EQ(LevelTable[64 + v], faint[v]);   // C left
        EXPECT_EQ(LevelTable[80 + v], full[v]);    // C right
    }
    EXPECT_EQ(LevelTable[15] + LevelTable[47] + LevelTable[79], 8767u);
}

TEST_F(ToneGenerator, FirstTickOfTheMinimalSongFrameByFrame) {
    SoundChip engine = freshEngine();
    engine.tonePeriod[0] = 958;
    engine.volume[0] = 15;
    engine.noiseOff[0] = kAllOnes;
    silenceChannel(engine, 1);
    silenceChannel(engine, 2);
    renderTick(engine, mix);

    std::uint64_t sumLeft = 0;
    std::uint64_t sumRight = 0;
    for (int i = 0; i < kFramesPerTick; ++i) {
        sumLeft += left(mix.MixBlock[i]);
        sumRight += right(mix.MixBlock[i]);
        if (i <= 189 || (i >= 382 && i <= 570)) {
            ASSERT_EQ(mix.MixBlock[i], 0u) << "frame " << i;
        }
    }
    EXPECT_EQ(left(mix.MixBlock[190]), 2967u);
    EXPECT_EQ(right(mix.MixBlock[190]), 289u);
    EXPECT_EQ(left(mix.MixBlock[191]), 4997u);
    EXPECT_EQ(right(mix.MixBlock[191]), 487u);
    EXPECT_EQ(left(mix.MixBlock[381]), 78u);
    EXPECT_EQ(right(mix.MixBlock[381]), 7u);
    EXPECT_EQ(sumLeft, 1904848u);
    EXPECT_EQ(sumRight, 185354u);
}

TEST_F(ToneGenerator, SteadyLevelsComeOutJustBelowTheTable) {
    SoundChip one = freshEngine();
    openChannel(one, 0, 15);
    silenceChannel(one, 1);
    silenceChannel(one, 2);
    renderTick(one, mix);
    for (int i = 0; i < kFramesPerTick; ++i) {
        ASSERT_TRUE(left(mix.MixBlock[i]) == 4996 || left(mix.MixBlock[i]) == 4997)
            << i << ": " << left(mix.MixBlock[i]);
        ASSERT_TRUE(right(mix.MixBlock[i]) >= 485 && right(mix.MixBlock[i]) <= 487)
            << i << ": " << right(mix.MixBlock[i]);
    }
    SoundChip three = freshEngine();
    for (int c = 0; c < 3; ++c) {
        openChannel(three, c, 15);
    }
    renderTick(three, mix);
    for (int i = 0; i < kFramesPerTick; ++i) {
        ASSERT_TRUE(left(mix.MixBlock[i]) == 8762 || left(mix.MixBlock[i]) == 8763) << i;
        ASSERT_TRUE(right(mix.MixBlock[i]) == 8762 || right(mix.MixBlock[i]) == 8763) << i;
    }
}

TEST_F(ToneGenerator, SilenceWhenVolumesAreZeroOrGatesClosed) {
    SoundChip quiet = freshEngine();
    for (int c = 0; c < 3; ++c) {
        openChannel(quiet, c, 0);
    }
    SoundChip closed = freshEngine();
    for (int c = 0; c < 3; ++c) {
        closed.volume[c] = 15;
        closed.tonePeriod[c] = 100;
        closed.toneOff[c] = kAllOnes;  // tone leaves it open, but noise gates it ...
        closed.noiseOff[c] = 0;
    }
    closed.noisePeriod = 4433 * 3;  // ... and the noise output stays 0 this tick
    for (SoundChip* engine : {&quiet, &closed}) {
        renderTick(*engine, mix);
        for (int i = 0; i < kFramesPerTick; ++i) {
            ASSERT_EQ(mix.MixBlock[i], 0u) << i;
        }
    }
}

TEST_F(ToneGenerator, PeriodZeroOrOneGivesAboutHalfTheLevel) {
    for (std::uint32_t period : {0u, 1u}) {
        SoundChip engine = freshEngine();
        engine.tonePeriod[0] = period;
        engine.volume[0] = 15;
        engine.noiseOff[0] = kAllOnes;
        silenceChannel(engine, 1);
        silenceChannel(engine, 2);
        renderTick(engine, mix);
        for (int i = 0; i < kFramesPerTick; ++i) {
            ASSERT_NEAR(static_cast<double>(left(mix.MixBlock[i])), 2500.0, 700.0)
                << "period " << period << " frame " << i;
        }
    }
}

// The envelope level after each of n moves, one move per tick (envPeriod 4433).
std::vector<std::uint32_t> envelopeLevels(std::uint8_t shape, int moves) {
    SoundChip engine = freshEngine();
    auto mix = std::make_unique<MixState>();
    engine.envPeriod = kStepsPerTick;
    restartEnvelope(engine, shape);
    std::vector<std::uint32_t> levels = {engine.envLevel};
    for (int i = 0; i < moves; ++i) {
        renderTick(engine, *mix);
        levels.push_back(engine.envLevel);
    }
    return levels;
}

std::vector<std::uint32_t> ramp(std::uint32_t from, std::uint32_t to) {
    std::vector<std::uint32_t> values;
    for (int v = static_cast<int>(from);; v += from < to ? 1 : -1) {
        values.push_back(static_cast<std::uint32_t>(v));
        if (static_cast<std::uint32_t>(v) == to) {
            return values;
        }
    }
}

std::vector<std::uint32_t> join(std::initializer_list<std::vector<std::uint32_t>> parts) {
    std::vector<std::uint32_t> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

TEST_F(ToneGenerator, EnvelopeShapes) {
    struct Case {
        std::uint8_t shape;
        std::vector<std::uint32_t> levels;
    };
    const Case cases[] = {
        {8, join({ramp(31, 0), ramp(31, 0), {31}})},
        {12, join({ramp(0, 31), ramp(0, 31), {0}})},
        {14, join({ramp(0, 31), ramp(31, 0), ramp(0, 3)})},
        {10, join({ramp(31, 0), ramp(0, 31), ramp(31, 29)})},
        {9, join({ramp(31, 0), std::vector<std::uint32_t>(10, 0)})},
        {13, join({ramp(0, 31), std::vector<std::uint32_t>(10, 31)})},
        {11, join({ramp(31, 0), std::vector<std::uint32_t>(10, 31)})},
        {4, join({ramp(0, 31), std::vector<std::uint32_t>(10, 0)})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(envelopeLevels(c.shape, static_cast<int>(c.levels.size()) - 1), c.levels) << "shape " << int(c.shape);
    }
}

TEST_F(ToneGenerator, EnvelopeVolumeFollowsTheLevel) {
    SoundChip engine = freshEngine();
    openChannel(engine, 0, 16);
    silenceChannel(engine, 1);
    silenceChannel(engine, 2);
    engine.envPeriod = 100000;   // holds for the tick
    restartEnvelope(engine, 8);  // level 31: volume 15
    renderTick(engine, mix);
    EXPECT_TRUE(left(mix.MixBlock[400]) == 4996 || left(mix.MixBlock[400]) == 4997);
    restartEnvelope(engine, 12);  // level 0: volume 0
    renderTick(engine, mix);
    EXPECT_EQ(mix.MixBlock[400], 0u);
}

TEST_F(ToneGenerator, NoiseRegisterRunsThroughAllStatesButZero) {
    SoundChip engine = freshEngine();
    engine.noisePeriod = kStepsPerTick;  // one shift per tick
    for (int c = 0; c < 3; ++c) {
        silenceChannel(engine, c);
    }
    std::uint32_t ticks = 0;
    do {
        renderTick(engine, mix);
        ++ticks;
        ASSERT_NE(engine.noiseShift & 0x1FFFF, 0x1FFFFu) << "locked after " << ticks;
    } while ((engine.noiseShift & 0x1FFFF) != 0xFFFF && ticks < 200000);
    EXPECT_EQ(ticks, 131071u);
}

TEST_F(ToneGenerator, NoiseAtPeriodZeroShiftsEveryStep) {
    SoundChip engine = freshEngine();
    for (int c = 0; c < 3; ++c) {
        silenceChannel(engine, c);
    }
    renderTick(engine, mix);
    std::uint32_t u = 0x0000FFFF;
    for (int i = 0; i < kStepsPerTick; ++i) {
        u = (2 * u + 1) ^ (((u >> 13) ^ (u >> 16)) & 1);
    }
    EXPECT_EQ(engine.noiseShift, u);
    EXPECT_EQ(engine.noiseCounter, 0u);
}

TEST_F(ToneGenerator, AccumulateLevelsSharesSpansByFrame) {
    std::memset(mix.MixBlock, 0, sizeof mix.MixBlock);
    SoundChip engine = freshEngine();
    engine.levelLeft = 4999;
    engine.levelRight = 100;
    accumulateLevels(engine, mix, 60, 64 + 64 + 10);  // 4 sub-steps of frame 0, all of 1, 10 of 2
    EXPECT_EQ(mix.MixBlock[0], (4999u * 4 / 64) | ((100u * 4 / 64) << 16));
    EXPECT_EQ(mix.MixBlock[1], 4999u | (100u << 16));
    EXPECT_EQ(mix.MixBlock[2], (4999u * 10 / 64) | ((100u * 10 / 64) << 16));
    EXPECT_EQ(mix.MixBlock[3], 0u);
    accumulateLevels(engine, mix, 56440, 56500);  // cut at the end of the block
    EXPECT_EQ(mix.MixBlock[881], (4999u * 8 / 64) | ((100u * 8 / 64) << 16));
    accumulateLevels(engine, mix, 300, 300);
    EXPECT_EQ(mix.MixBlock[4], 0u);
}

bool sameGeneratorState(const SoundChip& a, const SoundChip& b) {
    for (int c = 0; c < 3; ++c) {
        if (a.toneCounter[c] != b.toneCounter[c] || a.tonePeriod[c] != b.tonePeriod[c] ||
            a.toneOff[c] != b.toneOff[c] || a.toneOutput[c] != b.toneOutput[c] || a.volume[c] != b.volume[c] ||
            a.noiseOff[c] != b.noiseOff[c]) {
            return false;
        }
    }
    return a.levelLeft == b.levelLeft && a.levelRight == b.levelRight && a.noiseCounter == b.noiseCounter &&
           a.noisePeriod == b.noisePeriod && a.noiseOutput == b.noiseOutput && a.noiseShift == b.noiseShift &&
           a.envCounter == b.envCounter && a.envPeriod == b.envPeriod && a.envLevel == b.envLevel &&
           a.envStep == b.envStep && a.envShape == b.envShape;
}

// The renderer against the step-by-step model: random settings between ticks, as the sequencer
// writes them, including periods of 0 and 1, envelope restarts and both kinds of gates.
TEST_F(ToneGenerator, BitExactAgainstTheStepByStepModel) {
    std::mt19937 random(12345);
    auto pick = [&](std::uint32_t low, std::uint32_t high) {
        return std::uniform_int_distribution<std::uint32_t>(low, high)(random);
    };
    SoundChip fast = freshEngine();
    SoundChip model = freshEngine();
    std::uint32_t block[882];
    for (int tick = 0; tick < 3000; ++tick) {
        SoundChip settings = fast;
        for (int c = 0; c < 3; ++c) {
            std::uint32_t kind = pick(0, 9);
            settings.tonePeriod[c] = kind == 0 ? pick(0, 2) : kind < 5 ? pick(3, 120) : pick(0, 4095);
            settings.toneOff[c] = pick(0, 3) == 0 ? kAllOnes : 0;
            settings.noiseOff[c] = pick(0, 2) == 0 ? 0 : kAllOnes;
            settings.volume[c] = pick(0, 16);
        }
        settings.noisePeriod = pick(0, 62);
        settings.envPeriod = pick(0, 3) == 0 ? pick(0, 3) : pick(0, 700);
        if (pick(0, 4) == 0) {
            restartEnvelope(settings, static_cast<std::uint8_t>(pick(1, 15)));
        }
        if (tick % 500 == 499) {
            settings.envPeriod = 0xFFFFFFF0u;  // a negative sum stored as a period
        }
        fast = settings;
        model = settings;
        renderTick(fast, mix);
        referenceRenderTick(model, block);
        ASSERT_EQ(std::memcmp(mix.MixBlock, block, sizeof block), 0) << "tick " << tick;
        ASSERT_TRUE(sameGeneratorState(fast, model)) << "state after tick " << tick;
    }
}

}  // namespace
