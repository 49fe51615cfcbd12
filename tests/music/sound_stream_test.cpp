// Tests of the sound stream on a fake device with a virtual clock: set-up and its failures,
// shut-down, the pacing of blocks (in order, one per tick, no gaps, no overwriting of unplayed
// audio, across many wraps of the ring), lost buffers, stalls, song requests and the sound effects'
// switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/sound_stream.h"
#include "core/event_log.h"
#include "core/music_request.h"
#include "engine/game.h"
#include "fake_sound_platform.h"
#include "music/sequencer.h"
#include "screens/play_sounds.h"
#include "platform/platform.h"

namespace {

constexpr std::uint64_t kMillisecond = 1'000'000;
constexpr std::uint64_t kSecond = 1000 * kMillisecond;

class SoundStream : public ::testing::Test {
protected:
    explicit SoundStream(std::uint32_t writeLead = 1764) : buffer(host, writeLead), device(buffer), library(device) {}

    void SetUp() override {
        platform::Platform installed;
        installed.process = &host;
        installed.threads = &host;
        installed.windows = &host;
        installed.crashReports = &host;
        installed.directSound = &library;
        platform::install(installed);
        coreState().logEdit = reinterpret_cast<platform::WindowHandle>(1);
        game().music = MusicPlayer{};
        game().music.chip.noiseShift = 0x0000FFFF;
        coreState().musicRequest.store(0);
    }

    // Runs the sound thread's loop until the virtual clock reaches `seconds`.
    void runFor(std::uint64_t nanoseconds) {
        host.endNanoseconds = nanoseconds;
        try {
            soundLoop(&engine);
        } catch (const fake::EndOfRun&) {
        }
    }

    void setUp() { ASSERT_EQ(setUpSound(engine, nullptr), 0u); }

    // The writes that playback heard, in order, and how many slots played without a fresh block.
    std::vector<std::int64_t> heardWrites() const {
        std::vector<std::int64_t> writes;
        for (const fake::PlayedSlot& slot : buffer.played) {
            if (slot.write >= 0) {
                writes.push_back(slot.write);
            }
        }
        return writes;
    }

    std::size_t staleSlots(std::uint64_t from, std::uint64_t to) const {
        return static_cast<std::size_t>(std::count_if(
            buffer.played.begin(), buffer.played.end(),
            [&](const fake::PlayedSlot& s) { return s.write < 0 && s.atNanoseconds >= from && s.atNanoseconds < to; }));
    }

    fake::Host host;
    fake::Buffer buffer;
    fake::Device device;
    fake::Library library;
    SoundEngine engine;
};

TEST_F(SoundStream, SetUpCreatesTheDeviceAndTheStreamBuffer) {
    setUp();
    EXPECT_EQ(engine.device, &device);
    EXPECT_EQ(engine.buffer, &buffer);
    EXPECT_NE(host.log.find("  initializing DirectSound...\r\n"), std::string::npos);
    EXPECT_NE(host.log.find("  Ok.\r\n"), std::string::npos);
    EXPECT_EQ(device.calls.at(0), "cooperative level 3");
    EXPECT_EQ(device.description.size, 20u);
    EXPECT_EQ(device.description.flags, 0x00018000u);
    EXPECT_EQ(device.description.bufferBytes, 352800u);
    EXPECT_EQ(device.format.formatTag, 1);
    EXPECT_EQ(device.format.channels, 2);
    EXPECT_EQ(device.format.samplesPerSecond, 44100u);
    EXPECT_EQ(device.format.averageBytesPerSecond, 176400u);
    EXPECT_EQ(device.format.blockAlign, 4);
    EXPECT_EQ(device.format.bitsPerSample, 16);
    EXPECT_EQ(device.format.extraSize, 0);
}

TEST_F(SoundStream, SetUpFailuresAreLoggedWithTheirCodes) {
    struct Case {
        const char* name;
        std::function<void()> fault;
        platform::Result code;
        const char* line;
        bool deviceKept;
    };
    const Case cases[] = {
        {"no library", [&] { library.present = false; }, 0,
         "runtime error #0 at 0x00401000:\r\n DirectX 7 or later not installed\r\n", false},
        {"create", [&] { library.createResult = 0x88780078; }, 0x88780078,
         "runtime error #88780078 at 0x00401000:\r\n couldn't initialize DirectSound\r\n", false},
        {"cooperative level", [&] { device.cooperativeLevelResult = 0x80070057; }, 0x80070057,
         "runtime error #80070057 at 0x00401000:\r\n couldn't set proper cooperative level\r\n", true},
        {"buffer", [&] { device.createBufferResult = 0x8007000E; }, 0x8007000E,
         "runtime error #8007000e at 0x00401000:\r\n couldn't create sound buffer\r\n", true},
    };
    for (const Case& c : cases) {
        library.present = true;
        library.createResult = 0;
        device.cooperativeLevelResult = 0;
        device.createBufferResult = 0;
        device.calls.clear();
        host.log.clear();
        engine = SoundEngine{};
        c.fault();
        platform::Result result = setUpSound(engine, nullptr);
        EXPECT_NE(result, 0u) << c.name;
        if (c.code != 0) {
            EXPECT_EQ(result, c.code) << c.name;
        }
        EXPECT_NE(host.log.find(c.line), std::string::npos) << c.name << ": " << host.log;
        EXPECT_EQ(host.log.find("Ok."), std::string::npos) << c.name;
        EXPECT_EQ(engine.buffer, nullptr) << c.name;
        EXPECT_EQ(engine.device != nullptr, c.deviceKept) << c.name;
        // Shut-down releases what exists, and a second one finds nothing.
        shutDownSound(engine);
        shutDownSound(engine);
        EXPECT_EQ(std::count(device.calls.begin(), device.calls.end(), "release device"), c.deviceKept ? 1 : 0)
            << c.name;
        EXPECT_EQ(engine.device, nullptr);
        EXPECT_TRUE(buffer.calls.empty()) << c.name;
    }
}

TEST_F(SoundStream, ShutDownEndsTheThreadThenStopsClearsAndReleases) {
    setUp();
    engine.soundThread = reinterpret_cast<platform::ThreadHandle>(7);
    shutDownSound(engine);
    EXPECT_EQ(host.calls, std::vector<std::string>{"stopThread"});
    EXPECT_EQ(buffer.calls, (std::vector<std::string>{"stop", "release buffer"}));
    EXPECT_TRUE(std::all_of(buffer.data.begin(), buffer.data.end(), [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(device.calls.back(), "release device");
    EXPECT_EQ(engine.buffer, nullptr);
    EXPECT_EQ(engine.device, nullptr);
}

TEST_F(SoundStream, NothingIsWrittenOrPlayedBeforeARequest) {
    setUp();
    runFor(kSecond);
    EXPECT_TRUE(buffer.lockOffsets.empty());
    EXPECT_FALSE(buffer.isPlaying());
}

TEST_F(SoundStream, FirstBlockAtZeroPlaybackOnTheFourthBlocksWaitAndTheRingWraps) {
    setUp();
    requestSong(8);
    runFor(3 * kSecond);
    ASSERT_GE(buffer.lockOffsets.size(), 102u);
    EXPECT_EQ(buffer.lockOffsets[0], 0u);
    // The first three blocks go straight into the stopped buffer (the three-slot lead); the wait
    // before the fourth finds it ahead of the cursor and starts playback.
    EXPECT_EQ(buffer.blocksBeforePlay, 3);
    EXPECT_EQ(buffer.played.at(0).write, 0);  // the first slot heard is the first block
    EXPECT_EQ(buffer.lockOffsets[1], 3528u);
    EXPECT_EQ(buffer.lockOffsets[99], 349272u);
    EXPECT_EQ(buffer.lockOffsets[100], 0u);
    for (std::size_t i = 0; i < buffer.lockOffsets.size(); ++i) {
        ASSERT_EQ(buffer.lockOffsets[i], (i % 100) * 3528) << i;
    }
}

// A renderer infinitely faster than real time (rendering takes no virtual time) over 30 turns
// of the ring, with write cursors at various distances ahead of playback. Three blocks are in
// before playback starts, so even a write cursor well over a slot ahead of playback misses
// nothing.
class SoundStreamLead : public SoundStream, public ::testing::WithParamInterface<std::uint32_t> {
protected:
    SoundStreamLead() : SoundStream(GetParam()) {}
};

TEST_P(SoundStreamLead, BlocksPlayInOrderWithoutGapsOrOverwrites) {
    setUp();
    requestSong(8);
    runFor(60 * kSecond);
    EXPECT_TRUE(buffer.violations.empty()) << buffer.violations.front();
    std::vector<std::int64_t> heard = heardWrites();
    ASSERT_GE(heard.size(), 2990u);
    for (std::size_t i = 0; i < heard.size(); ++i) {
        ASSERT_EQ(heard[i], static_cast<std::int64_t>(i)) << "block heard " << i;
    }
    EXPECT_EQ(staleSlots(0, 60 * kSecond), 0u);
    // The stream stays at most four blocks ahead of playback, plus the write cursor's own lead.
    EXPECT_LE(buffer.lockOffsets.size(), buffer.played.size() + 4 + GetParam() / 3528);
}

INSTANTIATE_TEST_SUITE_P(WriteLeads, SoundStreamLead, ::testing::Values(0u, 1764u, 3500u, 5000u));

TEST_F(SoundStream, AStalledThreadResumesAheadOfPlaybackAndLosesNoBlock) {
    setUp();
    requestSong(8);
    bool stalled = false;
    host.onSleep = [&](std::uint32_t) {
        if (!stalled && host.nowNanoseconds >= 5 * kSecond) {
            stalled = true;
            host.extraSleepNanoseconds = 700 * kMillisecond;
        }
    };
    runFor(12 * kSecond);
    EXPECT_TRUE(buffer.violations.empty()) << buffer.violations.front();
    std::vector<std::int64_t> heard = heardWrites();
    ASSERT_GT(heard.size(), 500u);
    for (std::size_t i = 0; i < heard.size(); ++i) {
        ASSERT_EQ(heard[i], static_cast<std::int64_t>(i)) << "every block written is heard, in order";
    }
    EXPECT_GT(staleSlots(5 * kSecond, 5800 * kMillisecond), 30u);  // the stall itself
    EXPECT_EQ(staleSlots(0, 5 * kSecond) + staleSlots(5800 * kMillisecond, 12 * kSecond), 0u);
}

TEST_F(SoundStream, AFailedLockDropsTheBlockAndTheNextGoesToTheSameSlot) {
    setUp();
    requestSong(8);
    std::size_t failedAt = 0;
    host.onSleep = [&](std::uint32_t) {
        if (failedAt == 0 && host.nowNanoseconds >= kSecond) {
            failedAt = buffer.lockOffsets.size();
            buffer.failLocks = 1;
        }
    };
    runFor(3 * kSecond);
    ASSERT_GT(failedAt, 0u);
    EXPECT_NE(std::find(buffer.calls.begin(), buffer.calls.end(), "restore"), buffer.calls.end());
    // The block after the failed lock goes to the slot the failed one was meant for.
    EXPECT_EQ(buffer.lockOffsets[failedAt], (failedAt % 100) * 3528);
    EXPECT_TRUE(buffer.violations.empty()) << buffer.violations.front();
    EXPECT_EQ(staleSlots(0, 3 * kSecond), 0u);
}

TEST_F(SoundStream, ARequestTakesEffectAtTheNextRowBoundaryAndIsHeardSoon) {
    setUp();
    requestSong(8);
    std::size_t blocksAtTake = 0;
    std::size_t blocksAtRequest = 0;
    bool requested = false;
    bool taken = false;
    bool restarted = false;
    host.onSleep = [&](std::uint32_t milliseconds) {
        if (!requested && host.nowNanoseconds >= 1010 * kMillisecond) {
            requested = true;
            blocksAtRequest = buffer.lockOffsets.size();
            requestSong(8);  // the song that plays: it starts again
        } else if (requested && !taken && milliseconds == 2) {
            taken = true;  // the song is abandoned: the idle wait before the take
            blocksAtTake = buffer.lockOffsets.size();
        } else if (taken && !restarted && milliseconds == 1) {
            const Sequencer& sequencer = game().music.sequencer;
            restarted = sequencer.rowCounter == 0 && sequencer.positionCounter == 1;
            EXPECT_TRUE(restarted) << "the first row after the take is the song's first";
        }
    };
    runFor(3 * kSecond);
    ASSERT_TRUE(taken);
    EXPECT_TRUE(restarted);
    EXPECT_EQ(blocksAtTake % 6, 0u) << "rows of the placeholder song are 6 ticks";
    EXPECT_LE(blocksAtTake - blocksAtRequest, 6u);  // at most the rest of the row
    // The first block of the new start plays within a row and four blocks of the request.
    std::uint64_t requestTime = 1010 * kMillisecond;
    auto firstNew = std::find_if(buffer.played.begin(), buffer.played.end(), [&](const fake::PlayedSlot& s) {
        return s.write == static_cast<std::int64_t>(blocksAtTake);
    });
    ASSERT_NE(firstNew, buffer.played.end());
    EXPECT_LT(firstNew->atNanoseconds - requestTime, 120 * kMillisecond + 85 * kMillisecond);
}

TEST_F(SoundStream, RequestsForNoSongAreDroppedAndTheSongPlaysOn) {
    setUp();
    requestSong(12);
    runFor(kSecond);
    EXPECT_EQ(coreState().musicRequest.load(), 0);
    EXPECT_TRUE(buffer.lockOffsets.empty());
    requestSong(8);
    bool asked = false;
    host.onSleep = [&](std::uint32_t) {
        if (!asked && host.nowNanoseconds >= 2 * kSecond) {
            asked = true;
            requestSong(1);
        }
    };
    runFor(4 * kSecond);
    EXPECT_EQ(coreState().musicRequest.load(), 0);
    EXPECT_TRUE(buffer.violations.empty());
    EXPECT_EQ(staleSlots(0, 4 * kSecond), 0u);
    EXPECT_GT(buffer.played.size(), 140u);
}

TEST(SoundEffectRequests, TheSwitchOffAsksForNothing) {
    coreState().effectRequests.store(0);
    coreState().soundEffectsOn.store(false);
    requestEffect(SoundEffect::crystal);
    EXPECT_EQ(coreState().effectRequests.load(), 0);
    coreState().soundEffectsOn.store(true);
    requestEffect(SoundEffect::crystal);
    EXPECT_EQ(coreState().effectRequests.load(), 1);
    coreState().effectRequests.store(0);
}

TEST_F(SoundStream, StopStreamSilencesTheWholeRing) {
    stopStream(engine);  // no buffer: nothing to do
    clearStream(engine);
    setUp();
    stopStream(engine);
    EXPECT_EQ(buffer.calls, std::vector<std::string>{"stop"});
    EXPECT_TRUE(std::all_of(buffer.data.begin(), buffer.data.end(), [](std::uint8_t b) { return b == 0; }));
}

}  // namespace
