// Tests of songrender with song sources, the song list and names, and the channel mutes: a
// source renders as its built-in song, faults name the source's line, --list shows every song,
// and --mute/--solo change the mix but not the song's course.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "music/song_table.h"
#include "tests/music/songrender_fixture.h"

namespace {

using music_test::readFile;
using music_test::SongRender;

std::string sourceOf(int entry) {
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "%02d-", entry);
    for (const auto& item : std::filesystem::directory_iterator(MUSIC_SONGS_FOLDER)) {
        if (item.path().filename().string().rfind(prefix, 0) == 0) {
            return item.path().string();
        }
    }
    return "";
}

TEST_F(SongRender, EverySourceRendersLikeItsBuiltInSong) {
    for (int entry = 2; entry <= 11; ++entry) {
        std::string source = sourceOf(entry);
        ASSERT_FALSE(source.empty()) << entry;
        std::string number = std::to_string(entry);
        ASSERT_EQ(run({"--song", number, "--ticks", "1500", "-o", path("built-in.wav")}), 0) << err.str();
        // The tuning comes from the file name, as the song table gives it.
        ASSERT_EQ(run({"--file", source, "--ticks", "1500", "-o", path("source.wav")}), 0) << err.str();
        EXPECT_TRUE(readFile(path("built-in.wav")) == readFile(path("source.wav"))) << source;
        ASSERT_EQ(run({"--info", "--file", source}), 0) << err.str();
        std::string fromSource = out.str();
        ASSERT_EQ(run({"--info", number}), 0) << err.str();
        EXPECT_EQ(fromSource, out.str()) << source;
    }
}

TEST_F(SongRender, SourceFaultsNameTheirLine) {
    std::string broken = writeText("broken.txt",
                                   "title Broken\ninstrument i\n0 vol 15\nornament o\n0\npattern p\n"
                                   ". | C-4 i o | off | nine\npositions\nspeed 6\np\n");
    EXPECT_EQ(run({"--file", broken, "--tuning", "0", "-o", path("broken.wav")}), 2);
    EXPECT_EQ(err.str().rfind("songrender: " + broken + ":7: ", 0), 0u) << err.str();
    EXPECT_FALSE(std::filesystem::exists(path("broken.wav")));
    // A source without an NN- name and without --tuning is asked for its tuning.
    std::string plain = writeText("plain.txt", readFile(MUSIC_TEST_DATA "/minimal.txt"));
    EXPECT_EQ(run({"--file", plain, "-o", path("plain.wav")}), 2);
    EXPECT_NE(err.str().find("--tuning"), std::string::npos) << err.str();
    EXPECT_EQ(run({"--file", plain, "--tuning", "0", "-o", path("plain.wav")}), 0) << err.str();
    // The source and its compiled block render alike.
    EXPECT_EQ(run({"--file", minimal, "--tuning", "0", "-o", path("compiled.wav")}), 0) << err.str();
    EXPECT_TRUE(readFile(path("plain.wav")) == readFile(path("compiled.wav")));
}

// A source with a stray control byte is still a source: --info and the render both name its line,
// never an offset of a compiled song.
TEST_F(SongRender, AStrayControlByteInASourceIsNamedByItsLine) {
    const std::string source = readFile(MUSIC_TEST_DATA "/minimal.txt");
    const struct {
        const char* text;  // the byte goes after the first occurrence of this text
        std::string byte;
        const char* message;
    } cases[] = {
        {"# The", std::string(1, '\0'), ":1: a song source holds no control characters (byte 0x00 in column 6)"},
        {"vol 15", "\x01", ":3: a song source holds no control characters (byte 0x01 in column 11)"},
        {"speed 6", "\x0c", ":16: a song source holds no control characters (byte 0x0C in column 10)"},
        {"C-2 plain", "\x7f", ":10: a song source holds no control characters (byte 0x7F in column 20)"},
    };
    for (const auto& c : cases) {
        std::string text = source;
        text.insert(text.find(c.text) + std::strlen(c.text), c.byte);
        const std::string file = writeText("stray.txt", text);
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{"--info", "--file", file},
              std::vector<std::string>{"--file", file, "--tuning", "0", "-o", path("stray.wav")}}) {
            EXPECT_EQ(run(arguments), 2) << c.message;
            EXPECT_EQ(err.str(), "songrender: " + file + c.message + "\n");
        }
        EXPECT_FALSE(std::filesystem::exists(path("stray.wav")));
    }
}

TEST_F(SongRender, ListShowsEverySongWithItsNameAndLengths) {
    ASSERT_EQ(run({"--list"}), 0) << err.str();
    std::istringstream lines(out.str());
    std::vector<std::string> list;
    for (std::string line; std::getline(lines, line);) {
        list.push_back(line);
    }
    ASSERT_EQ(list.size(), 10u) << out.str();
    for (int entry = 2; entry <= 11; ++entry) {
        const std::string& line = list[entry - 2];
        std::istringstream words(line);
        int number = 0;
        words >> number;
        EXPECT_EQ(number, entry) << line;
        ASSERT_NE(SongTable[entry - 1].name, nullptr);
        EXPECT_NE(line.find(std::string("  ") + SongTable[entry - 1].name + "  "), std::string::npos) << line;
        EXPECT_NE(line.find(" s  loop "), std::string::npos) << line;
    }
    // Song 8: 6144 ticks a pass; song 3 loops on its last position of 320 ticks.
    EXPECT_NE(list[6].find("first pass  122.88 s  loop  122.88 s  tuning 0 (octave)"), std::string::npos) << list[6];
    EXPECT_NE(list[1].find("loop    6.40 s  tuning 4546.23193359375 (geometric)"), std::string::npos) << list[1];
    EXPECT_EQ(run({"--list", "--song", "8"}), 2);
}

// The 16-bit little-endian samples after the header, one side.
std::vector<int> side(const std::string& wav, int which) {
    std::vector<int> samples;
    for (std::size_t at = 44 + 2 * static_cast<std::size_t>(which); at + 1 < wav.size(); at += 4) {
        samples.push_back(static_cast<std::uint8_t>(wav[at]) | (static_cast<std::uint8_t>(wav[at + 1]) << 8));
    }
    return samples;
}

TEST_F(SongRender, MuteAndSoloChangeTheMixOnly) {
    auto render = [&](std::vector<std::string> extra, const std::string& name) {
        std::vector<std::string> arguments = {
            "--song", "2", "--ticks", "600", "-o", path(name + ".wav"), "--events", path(name + ".txt")};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        EXPECT_EQ(run(arguments), 0) << err.str();
        return readFile(path(name + ".wav"));
    };
    std::string all = render({}, "all");
    std::string none = render({"--mute", "A", "--mute", "b", "--mute", "C"}, "none");
    ASSERT_EQ(none.size(), all.size());
    EXPECT_EQ(none.substr(0, 44), all.substr(0, 44));
    EXPECT_TRUE(std::all_of(none.begin() + 44, none.end(), [](char c) { return c == 0; }));
    std::string soloA = render({"--solo", "A"}, "solo-a");
    EXPECT_TRUE(soloA == render({"--mute", "B", "--mute", "C"}, "mute-bc"));
    EXPECT_TRUE(render({"--solo", "A", "--solo", "B"}, "solo-ab") == render({"--mute", "C"}, "mute-c"));
    EXPECT_FALSE(soloA == all);
    // Each channel alone: the three add up to at most the whole (each share is rounded down).
    std::string soloB = render({"--solo", "B"}, "solo-b");
    std::string soloC = render({"--solo", "C"}, "solo-c");
    for (int which = 0; which < 2; ++which) {
        std::vector<int> a = side(soloA, which), b = side(soloB, which), c = side(soloC, which),
                         whole = side(all, which);
        for (std::size_t i = 0; i < whole.size(); ++i) {
            ASSERT_LE(a[i] + b[i] + c[i], whole[i]) << i;
            ASSERT_GE(a[i] + b[i] + c[i] + 12, whole[i]) << i;  // two per step share at most
        }
    }
    std::string events = readFile(path("all.txt"));
    for (const char* name : {"none", "solo-a", "mute-bc", "solo-b"}) {
        EXPECT_TRUE(readFile(path(std::string(name) + ".txt")) == events) << name;
    }
    EXPECT_EQ(run({"--song", "2", "--mute", "D", "-o", path("x.wav")}), 2);
    EXPECT_EQ(run({"--song", "2", "--solo", "AB", "-o", path("x.wav")}), 2);
}

TEST_F(SongRender, VersionAndTheEventFieldsInTheHelp) {
    ASSERT_EQ(run({"--version"}), 0);
    std::string version = out.str();
    EXPECT_EQ(version.rfind("songrender ", 0), 0u) << version;
    EXPECT_EQ(std::count(version.begin(), version.end(), '\n'), 1) << version;
    ASSERT_EQ(run({"--help"}), 0);
    std::string help = out.str();
    for (const char* text : {"t 1 when the tone gates the channel", "n 1 when the noise gates it", "--list", "--play",
                             "--mute", "--solo", "--version", "- for standard output"}) {
        EXPECT_NE(help.find(text), std::string::npos) << text;
    }
}

}  // namespace
