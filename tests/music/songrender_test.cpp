// Tests of songrender, run in-process: the minimal song's first tick, the events, the shape,
// and the exit code 2 with one line for bad options and bad song files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/music/songrender_fixture.h"

namespace {

using music_test::SongRender;

namespace fs = std::filesystem;
using music_test::readFile;

TEST_F(SongRender, MinimalSongFirstTick) {
    ASSERT_EQ(run({"--file", minimal, "--tuning", "0", "--ticks", "1", "-o", path("one.wav")}), 0) << err.str();
    std::string wav = readFile(path("one.wav"));
    ASSERT_EQ(wav.size(), 44u + 3528u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    auto sample = [&](int frame, int side) {
        std::size_t at = 44 + 4 * static_cast<std::size_t>(frame) + 2 * static_cast<std::size_t>(side);
        return static_cast<int>(static_cast<std::uint8_t>(wav[at]) | (static_cast<std::uint8_t>(wav[at + 1]) << 8));
    };
    EXPECT_EQ(sample(189, 0), 0);
    EXPECT_EQ(sample(190, 0), 2967);
    EXPECT_EQ(sample(190, 1), 289);
    EXPECT_EQ(sample(191, 0), 4997);
    EXPECT_EQ(sample(381, 0), 78);
    EXPECT_EQ(sample(381, 1), 7);
    long sumLeft = 0;
    long sumRight = 0;
    for (int frame = 0; frame < 882; ++frame) {
        sumLeft += sample(frame, 0);
        sumRight += sample(frame, 1);
    }
    EXPECT_EQ(sumLeft, 1904848);
    EXPECT_EQ(sumRight, 185354);
}

TEST_F(SongRender, EventsFollowTheSequencer) {
    ASSERT_EQ(run({"--file", minimal, "--tuning", "0", "--ticks", "25", "-o", path("m.wav"), "--events", path("m.txt")}), 0);
    std::istringstream lines(readFile(path("m.txt")));
    std::vector<std::string> events;
    for (std::string line; std::getline(lines, line);) {
        events.push_back(line);
    }
    ASSERT_EQ(events.size(), 25u);
    EXPECT_EQ(events[0], "0 A=958,1,0,15 B=0,0,0,0 C=0,0,0,0 noise=0 env=0 shape=-");
    EXPECT_EQ(events[24], "24 A=958,1,0,15 B=0,0,0,0 C=0,0,0,0 noise=0 env=0 shape=-");

    // An envelope row restarts shape 10 on its first tick only; noise rows gate with noise.
    std::string envelope = writeSong("envelope.bin",
                                     "instrument buzz\n0 env 10\nloop\n+1 env keep noise 6\n"
                                     "ornament o\n0\npattern p\n20 | C-4 buzz o | off | off\n"
                                     "positions\nspeed 3\np\n");
    ASSERT_EQ(run({"--file", envelope, "--tuning", "4030.436279296875", "--ticks", "3", "-o", path("e.wav"), "--events",
                   path("e.txt")}),
              0)
        << err.str();
    EXPECT_EQ(readFile(path("e.txt")),
              "0 A=252,1,0,16 B=0,0,0,0 C=0,0,0,0 noise=0 env=20 shape=10\n"
              "1 A=253,1,1,16 B=0,0,0,0 C=0,0,0,0 noise=6 env=20 shape=-\n"
              "2 A=253,1,1,16 B=0,0,0,0 C=0,0,0,0 noise=6 env=20 shape=-\n");
}

TEST_F(SongRender, InfoPrintsTheShapeAndThePassLengths) {
    ASSERT_EQ(run({"--info", "--file", minimal}), 0) << err.str();
    EXPECT_EQ(out.str(),
              "positions=1 loop=0 patterns=1 speeds=6 table=octave tuning=0 first_pass_ticks=24 loop_pass_ticks=24 name=-\n");
    std::string looped = writeSong("looped.bin",
                                   "instrument i\n0 vol 1\nornament o\n0\n"
                                   "pattern a\n. | C-4 i o | off | off\n. | . | . | .\npattern b\n. | C-4 | . | .\n"
                                   "positions\nspeed 7\na\nloop\nspeed 5 b\na\nb\n");
    ASSERT_EQ(run({"--info", "--file", looped, "--tuning", "4030.436279296875"}), 0) << err.str();
    EXPECT_EQ(out.str(),
              "positions=4 loop=1 patterns=2 speeds=7,5 table=geometric tuning=4030.436279296875 "
              "first_pass_ticks=34 loop_pass_ticks=20 name=-\n");
    ASSERT_EQ(run({"--info", "8"}), 0) << err.str();
    EXPECT_EQ(out.str().substr(0, 10), "positions=");
    EXPECT_NE(out.str().find(" name=Bright Horizon\n"), std::string::npos) << out.str();
}

TEST_F(SongRender, LengthOptions) {
    ASSERT_EQ(run({"--song", "9", "--seconds", "0.5", "-o", path("half.wav")}), 0) << err.str();
    EXPECT_EQ(fs::file_size(path("half.wav")), 44u + 25u * 3528u);
    ASSERT_EQ(run({"--song", "2", "-o", path("default.wav")}), 0) << err.str();
    EXPECT_EQ(fs::file_size(path("default.wav")), 44u + 3000u * 3528u);
    // Less than half a tick: the message speaks of the option that was given.
    EXPECT_EQ(run({"--song", "2", "--seconds", "0.001", "-o", path("short.wav")}), 2);
    EXPECT_EQ(err.str(), "songrender: --seconds must be at least 0.01 (one tick of 1/50 s)\n");
}

TEST_F(SongRender, BadOptionsAndSongsExitWithOneLine) {
    std::string broken = path("broken.bin");
    std::ofstream(broken, std::ios::binary) << std::string(60, '\0');  // entry count 0, loop entry at 0
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--song", "8", "--file", minimal, "--tuning", "0", "-o", "x.wav"},
        {"--song", "12", "-o", "x.wav"},
        {"--song", "8"},
        {"--file", minimal, "-o", "x.wav"},
        {"--file", minimal, "--tuning", "abc", "-o", "x.wav"},
        {"--file", minimal, "--tuning", "-1", "-o", "x.wav"},
        {"--file", minimal, "--tuning", "nan", "-o", "x.wav"},
        {"--song", "8", "--tuning", "0", "-o", "x.wav"},
        {"--song", "8", "--ticks", "5", "--seconds", "1", "-o", "x.wav"},
        {"--song", "8", "--ticks", "0", "-o", "x.wav"},
        {"--song", "8", "--seconds", "-2", "-o", "x.wav"},
        {"--info", "x"},
        {"--info", "8", "-o", "x.wav"},
        {"--file", path("missing.bin"), "--tuning", "0", "-o", "x.wav"},
        {"--file", broken, "--tuning", "0", "-o", path("broken.wav"), "--events", path("broken.txt")},
        {"--frobnicate"},
    };
    for (const auto& arguments : cases) {
        std::string shown;
        for (const std::string& a : arguments) {
            shown += a + " ";
        }
        EXPECT_EQ(run(arguments), 2) << shown;
        std::string message = err.str();
        EXPECT_EQ(message.rfind("songrender: ", 0), 0u) << shown << message;
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << shown << message;
    }
    EXPECT_FALSE(fs::exists(path("broken.wav")));
    EXPECT_FALSE(fs::exists(path("broken.txt")));
    EXPECT_EQ(run({"--file", broken, "--tuning", "0", "-o", path("broken.wav")}), 2);
    EXPECT_EQ(err.str(), "songrender: " + broken + ": offset 0: the position entry plays at speed 0, which gives rows without ticks\n");
}

}  // namespace
