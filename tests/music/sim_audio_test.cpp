// The sound stream on the simulated machine: what its sound device played over many turns of
// the ring is, byte for byte, the menu song rendered offline, block after block from the first.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "music/music_player.h"
#include "music/tone_generator.h"
#include "platform/sim/machine.h"

namespace {

// Song n as the sound thread renders it from a fresh engine, at least `bytes` of it.
std::vector<std::uint8_t> renderOffline(std::uint8_t n, std::size_t bytes) {
    MusicPlayer player;
    Sequencer& sequencer = player.sequencer;
    SoundChip& engine = player.chip;
    engine.noiseShift = 0x0000FFFF;
    startSong(sequencer, n);
    std::vector<std::uint8_t> out;
    while (out.size() < bytes) {
        std::uint32_t ticks = stepRow(sequencer);
        for (std::uint32_t t = 0; t < ticks; ++t) {
            stepTick(sequencer, engine);
            renderTick(engine, player.mix);
            const auto* block = reinterpret_cast<const std::uint8_t*>(player.mix.MixBlock);
            out.insert(out.end(), block, block + sizeof player.mix.MixBlock);
        }
    }
    return out;
}

TEST(SimulatedAudio, TheDevicePlaysEveryBlockInOrderAcrossManyWraps) {
    sim::Options options;
    options.frames = 60 * 41;  // 41 seconds: twenty turns of the two-second ring
    const sim::Run run = sim::runGame(options);
    ASSERT_GE(run.audio.size(), 40u * 176400u);
    std::vector<std::uint8_t> expected = renderOffline(8, run.audio.size());
    for (std::size_t block = 0; block * 3528 < run.audio.size(); ++block) {
        std::size_t at = block * 3528;
        std::size_t length = std::min<std::size_t>(3528, run.audio.size() - at);
        ASSERT_EQ(std::memcmp(run.audio.data() + at, expected.data() + at, length), 0) << "block " << block;
    }
}

}  // namespace
