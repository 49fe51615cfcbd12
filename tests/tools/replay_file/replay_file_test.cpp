// The recording of a played game: its text carries everything a replay needs, a damaged or
// foreign file is refused in one line, and gamesim replays a recording to the recorded play.
#include "tools/replay_file/replay_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/built_in_levels.h"
#include "core/key_names.h"

namespace {

replay::Recording sample() {
    replay::Recording recording;
    recording.refreshRate = 75;
    recording.startLevel = 3;
    recording.frames = 500;
    recording.levels = builtInLevels;
    recording.levels[24].bytes[10] ^= 0x07;  // another cell in level 25: the levels are carried, not named
    recording.keys = {{1, {}}, {40, {0xC8, 0x1D}}, {41, {0x5A}}, {300, {}}};  // 0x5A: a code without a name
    recording.events = {{100, replay::EventKind::focusLost, 0},  {160, replay::EventKind::focusRegained, 0},
                        {200, replay::EventKind::fullScreen, 0}, {200, replay::EventKind::minimized, 0},
                        {250, replay::EventKind::restored, 0},   {260, replay::EventKind::windowed, 0}};
    recording.stateDigest = 0x0123456789abcdefull;
    return recording;
}

TEST(ReplayFile, TextCarriesTheWholeRecording) {
    const replay::Recording recording = sample();
    const std::string text = replay::formatRecording(recording);
    EXPECT_EQ(text.rfind("gameapp replay 1\n", 0), 0u);
    const replay::ReadResult read = replay::parseRecording(text, "game.replay");
    ASSERT_TRUE(read.recording) << read.error;
    const replay::Recording& back = *read.recording;
    EXPECT_EQ(back.build, "full");
    EXPECT_EQ(back.refreshRate, 75u);
    EXPECT_EQ(back.startLevel, 3u);
    EXPECT_EQ(back.frames, 500u);
    EXPECT_EQ(back.stateDigest, recording.stateDigest);
    for (int level = 0; level < kLevelCount; ++level) {
        EXPECT_EQ(std::memcmp(back.levels[level].bytes, recording.levels[level].bytes, sizeof(LevelData)), 0)
            << "level " << level + 1;
    }
    ASSERT_EQ(back.keys.size(), recording.keys.size());
    for (std::size_t i = 0; i < back.keys.size(); ++i) {
        EXPECT_EQ(back.keys[i].frame, recording.keys[i].frame);
        EXPECT_EQ(back.keys[i].down, recording.keys[i].down);
    }
    ASSERT_EQ(back.events.size(), recording.events.size());
    for (std::size_t i = 0; i < back.events.size(); ++i) {
        EXPECT_EQ(back.events[i].frame, recording.events[i].frame);
        EXPECT_EQ(back.events[i].kind, recording.events[i].kind);
    }
    EXPECT_EQ(replay::formatRecording(back), text);
    EXPECT_EQ(replay::replayObstacle(back, "game.replay"), "");
}

// Replaces the first occurrence of `from` in the recording's body and seals it again.
std::string edited(const std::string& from, const std::string& to) {
    std::string text = replay::formatRecording(sample());
    text.erase(text.rfind("digest "));
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    return replay::sealRecordingText(text);
}

TEST(ReplayFile, RefusesForeignDamagedAndMalformedFilesInOneLine) {
    const std::string good = replay::formatRecording(sample());
    std::string flipped = good;
    flipped[good.find("keys") + 6] ^= 1;
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "g.r: not a gameapp replay"},
        {"1 ENTER\n2\n", "g.r: not a gameapp replay"},
        {"gameapp replay x\n", "g.r: not a gameapp replay (its first line has no format version)"},
        {"gameapp replay 2\nwhatever\n", "g.r: a replay of format version 2; this build reads version 1"},
        {good.substr(0, good.size() / 2), "g.r: damaged: it does not end with its digest line (cut short?)"},
        {good.substr(0, good.size() - 1), "g.r: damaged: it does not end with its digest line (cut short?)"},
        {flipped, "g.r: damaged: its contents do not match its digest line"},
        {replay::sealRecordingText("gameapp replay 1\n"), "g.r:2: expected 'build standard', 'build early' or"},
        {edited("refresh 75", "refresh 0"), "g.r:3: expected 'refresh N' with N from 1 to 1000"},
        {edited("start-level 3", "start-level 26"), "g.r:4: expected 'start-level N' with N from 0 to 25"},
        {edited("frames 500", "frames 0"), "g.r:5: expected 'frames N' with N from 1 to"},
        {edited("level 2\n", "level 3\n"), "g.r:29: levels: levels must be numbered 1 to 25 in order"},
        {edited("40 UP LCTRL", "40 UP LCTRL SHIFTY"), "unknown key 'SHIFTY'"},
        {edited("40 UP LCTRL", "0x5a"), "expected a key line 'FRAME KEY...' with FRAME from 1 to 500"},
        {edited("41 0x5a", "40 0x5a"), "frame 40 does not come after the previous key line's"},
        {edited("300\n", "501\n"), "expected a key line 'FRAME KEY...' with FRAME from 1 to 500"},
        {edited("160 focus-regained", "160 focus-won"), "unknown event 'focus-won'"},
        {edited("160 focus-regained", "90 focus-regained"), "expected an event line 'FRAME EVENT', frames in order"},
        {edited("160 focus-regained", "160 rate"), "expected 'FRAME rate HZ'"},
    };
    for (const auto& c : cases) {
        const replay::ReadResult read = replay::parseRecording(c.text, "g.r");
        EXPECT_FALSE(read.recording) << c.error;
        EXPECT_EQ(read.error.find('\n'), std::string::npos) << read.error;
        EXPECT_NE(read.error.find(c.error), std::string::npos)
            << "expected '" << c.error << "', got '" << read.error << "'";
    }
}

TEST(ReplayFile, AChangedRefreshRateCannotBeReplayedExactly) {
    replay::Recording recording = sample();
    recording.events.push_back({400, replay::EventKind::refreshRate, 60});
    const replay::ReadResult read = replay::parseRecording(replay::formatRecording(recording), "g.r");
    ASSERT_TRUE(read.recording) << read.error;
    EXPECT_EQ(replay::replayObstacle(*read.recording, "g.r"),
              "g.r: the refresh rate changed from 75 to 60 Hz before frame 400 (the display mode switched), so the "
              "game cannot be replayed exactly; record with --refresh HZ");
}

TEST(ReplayFile, ReadsOnlyRegularFiles) {
    EXPECT_EQ(replay::readRecording("/nonexistent/g.r").error, "/nonexistent/g.r: cannot be read");
    EXPECT_EQ(replay::readRecording("/tmp").error, "/tmp: not a regular file");
}

// gamesim replaying a recording made of a key script plays what the key script plays, at the
// recording's rate, and says so when the play differs from the recorded digest.
class GamesimReplay : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ =
            std::filesystem::temp_directory_path() / ("replay_file_test." + std::to_string(::getpid()) + "." +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }
    static std::string read(const std::string& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static int run(const std::string& arguments) {
        const int status = std::system((std::string(GAMESIM_PROGRAM) + " " + arguments + " 2>&1").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::filesystem::path folder_;
};

TEST_F(GamesimReplay, PlaysTheRecordedKeysAtTheRecordedRate) {
    constexpr std::uint32_t kFrames = 900;
    for (const std::uint32_t rate : {60u, 75u}) {
        const std::string expected = path("keys-" + std::to_string(rate) + ".state");
        ASSERT_EQ(run("--build full --start-level 1 --desktop 1024x768x32@" + std::to_string(rate) + " --frames " +
                      std::to_string(kFrames) + " --keys " + LEVEL_ONE_KEYS + " --state " + expected),
                  0);
        replay::Recording recording;
        recording.refreshRate = rate;
        recording.startLevel = 1;
        recording.frames = kFrames;
        recording.levels = builtInLevels;
        std::istringstream keys(read(LEVEL_ONE_KEYS));
        for (std::string line; std::getline(keys, line);) {
            std::istringstream words(line);
            replay::KeySnapshot snapshot;
            if (!(words >> snapshot.frame) || snapshot.frame > kFrames) {
                continue;  // a comment, or beyond the recorded game
            }
            for (std::string name; words >> name;) {
                snapshot.down.push_back(*keyCodeOfName(name));
            }
            recording.keys.push_back(snapshot);
        }
        std::istringstream lines(read(expected));
        replay::StateDigest digest;
        for (std::string line; std::getline(lines, line);) {
            digest.add(line);
        }
        recording.stateDigest = digest.value();
        std::ofstream(path("game.replay")) << replay::formatRecording(recording);
        const std::string replayed = path("replay.state");
        EXPECT_EQ(run("--replay " + path("game.replay") + " --state " + replayed), 0) << rate;
        EXPECT_TRUE(read(replayed) == read(expected)) << "the replay at " << rate << " Hz plays differently";

        recording.stateDigest ^= 1;
        std::ofstream(path("game.replay")) << replay::formatRecording(recording);
        EXPECT_EQ(run("--replay " + path("game.replay")), 5) << "a play that differs from the recorded one";
    }
}

}  // namespace
