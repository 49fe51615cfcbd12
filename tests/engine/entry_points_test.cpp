// The game driven through advanceFrame and renderSoundBlock alone draws the same frames and plays
// the same song as the whole game on the simulated machine with the same keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/game.h"
#include "core/game_build.h"
#include "core/music_request.h"
#include "engine/game_frame.h"
#include "engine/sound_block.h"
#include "music/sound_effects.h"
#include "music/sound_engine.h"
#include "music/tone_generator.h"
#include "platform/platform.h"
#include "platform/sim/machine.h"
#include "platform/sim/scripts.h"
#include "screens/play_screen.h"
#include "tests/support/null_ports.h"

namespace {

constexpr std::uint64_t kCycles = 0x0123456789ABCDEFull;  // the time-stamp counter, pinned
constexpr std::uint32_t kClockStep = 0x10000;             // one frame at the desktop's 60 Hz
constexpr std::size_t kBlockBytes = kFramesPerTick * 4;

std::uint64_t hashFrame(const std::uint32_t* pixels, std::int32_t pitch) {
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (int y = 0; y < 480; ++y) {
        const auto* row = reinterpret_cast<const std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(pitch) * y;
        for (int i = 0; i < 640 * 4; ++i) {
            hash = (hash ^ row[i]) * 0x100000001B3ull;
        }
    }
    return hash;
}

// The process port of the simulated run with the counter pinned: what the circles' colours read.
class PinnedProcess final : public NullProcessPort {
public:
    std::uint64_t readTimeStampCounter() override { return kCycles; }
};

struct Case {
    const char* name;
    GameBuild build;
    std::uint32_t startLevel;
    std::string keys;  // a key script
    std::uint32_t frames;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// The keys down at each frame, as the simulated keyboard gives them to the poll before the frame.
class ScriptedKeys {
public:
    explicit ScriptedKeys(std::vector<sim::KeyStep> steps) : steps_(std::move(steps)) {}
    const std::uint8_t* at(std::uint32_t frame) {
        while (next_ < steps_.size() && steps_[next_].frame <= frame) {
            state_.fill(0);
            for (const std::uint8_t key : steps_[next_++].down) {
                state_[key] = 0x80;
            }
        }
        return state_.data();
    }

private:
    std::vector<sim::KeyStep> steps_;
    std::size_t next_ = 0;
    std::array<std::uint8_t, 256> state_{};
};

struct SimulatedRun {
    std::vector<std::uint64_t> frames;  // the hash of frame n at n - 1
    std::vector<std::uint8_t> audio;
};

SimulatedRun runSimulated(const Case& c, const std::vector<sim::KeyStep>& keys) {
    sim::Options options;
    options.frames = c.frames;
    options.build = c.build;
    options.keys = keys;
    options.cycles = kCycles;
    options.startLevel = c.startLevel;
    options.soundEffects = false;
    SimulatedRun result;
    options.frameSink = [&result](std::uint32_t, const std::uint32_t* pixels, std::int32_t pitch) {
        result.frames.push_back(hashFrame(pixels, pitch));
    };
    result.audio = sim::runGame(options).audio;
    return result;
}

// The game's start state as the simulated run starts it, with only a pinned counter for a port.
void startAfresh(const Case& c, PinnedProcess& process) {
    startGameAnew();
    platform::Platform ports;
    ports.process = &process;
    platform::install(ports);
    coreState().gameBuild = c.build;
    coreState().soundEffectsOn.store(false);
    screensState().firstPlayedLevel = c.startLevel;
}

class EntryPoints : public ::testing::TestWithParam<Case> {};

TEST_P(EntryPoints, DrawTheFramesAndPlayTheSongOfTheSimulatedGame) {
    const Case& c = GetParam();
    std::istringstream script(c.keys);
    const std::vector<sim::KeyStep> keySteps = sim::parseKeyScript(script, c.name);
    const SimulatedRun simulated = runSimulated(c, keySteps);
    ASSERT_EQ(simulated.frames.size(), c.frames);

    // The frames: two buffers drawn in turn, as the frame loop's two back buffers are.
    PinnedProcess process;
    startAfresh(c, process);
    constexpr std::int32_t kPitch = 640 * 4 + 64;
    std::vector<std::uint32_t> buffers[2] = {std::vector<std::uint32_t>(kPitch / 4 * 480),
                                             std::vector<std::uint32_t>(kPitch / 4 * 480)};
    ScriptedKeys keys(keySteps);
    std::vector<std::uint32_t> songRequestFrames;
    for (std::uint32_t frame = 1; frame <= c.frames; ++frame) {
        std::uint32_t* pixels = buffers[frame % 2].data();
        advanceFrame(pixels, kPitch, kClockStep, keys.at(frame));
        ASSERT_EQ(hashFrame(pixels, kPitch), simulated.frames[frame - 1]) << c.name << ": frame " << frame;
        if (coreState().musicRequest.exchange(0) != 0) {
            songRequestFrames.push_back(frame);
        }
    }
    ASSERT_FALSE(songRequestFrames.empty());
    ASSERT_EQ(songRequestFrames.front(), 1u) << "the first screen asks for its song";

    // The sound: the first screen's song, block by block, up to a little before the next song
    // request (blocks are 1/50 s, frames 1/60 s).
    startAfresh(c, process);
    const std::uint8_t noKeys[256] = {};
    advanceFrame(nullptr, 0, kClockStep, noKeys);
    MusicPlayer music;
    music.chip.noiseShift |= 0x0000FFFF;
    SoundBlockState state;
    const std::uint32_t songFrames = songRequestFrames.size() > 1 ? songRequestFrames[1] - 1 : c.frames;
    const std::size_t blocks = songFrames * 50 / 60 - 10;
    std::vector<std::uint8_t> rendered;
    for (std::size_t block = 0; block < blocks; ++block) {
        ASSERT_TRUE(renderSoundBlock(state, music)) << "block " << block;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(music.mix.MixBlock);
        rendered.insert(rendered.end(), bytes, bytes + kBlockBytes);
    }
    // Both begin with silence (the simulated device's until the stream plays, and the song's own):
    // they are compared from their first sound on.
    const auto firstSound = [](const std::vector<std::uint8_t>& bytes) {
        return std::find_if(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b != 0; }) - bytes.begin();
    };
    const std::size_t renderedStart = static_cast<std::size_t>(firstSound(rendered));
    const std::size_t simulatedStart = static_cast<std::size_t>(firstSound(simulated.audio));
    ASSERT_LT(renderedStart, rendered.size()) << "the song is silent";
    const std::size_t length = rendered.size() - renderedStart;
    ASSERT_GE(simulated.audio.size(), simulatedStart + length);
    EXPECT_TRUE(std::equal(rendered.begin() + static_cast<std::ptrdiff_t>(renderedStart), rendered.end(),
                           simulated.audio.begin() + static_cast<std::ptrdiff_t>(simulatedStart)))
        << c.name << ": the " << blocks << " blocks differ from the simulated game's sound";
}

// The menu's song plays for 400 frames; then the story, the level screen, and back to the menu.
const std::string kScreensWalk = "400 ENTER\n402\n520 ENTER\n522\n700 ESCAPE\n702\n";

std::string levelOneSolution() {
    std::ifstream file(LEVEL_ONE_KEYS);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

INSTANTIATE_TEST_SUITE_P(Builds, EntryPoints,
                         ::testing::Values(Case{"standard", GameBuild::standard, 0, kScreensWalk, 800},
                                           Case{"early", GameBuild::early, 0, kScreensWalk, 800},
                                           Case{"full", GameBuild::full, 1, levelOneSolution(), 600}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
