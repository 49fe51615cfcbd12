// Tests of the built-in song table: the checked-in table matches its sources, and the tunings.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "music/music_player.h"
#include "music/song_table.h"
#include "music/tone_generator.h"
#include "tests/music/test_files.h"
#include "tools/songrender/song_info.h"
#include "tools/songrender/song_table_source.h"

namespace {

TEST(BuiltInSongs, GeneratedTableMatchesSources) {
    std::string error;
    std::string expected = songTableSource(MUSIC_SONGS_FOLDER, error);
    ASSERT_FALSE(expected.empty()) << error;
    EXPECT_EQ(music_test::readFile(MUSIC_BUILT_IN_SONGS), expected)
        << "music/built_in_songs.cpp is out of date: run the update_songs target and commit it";
}

// Every source of the table needs a title; the table keeps it as a C++ literal, escaped.
TEST(BuiltInSongs, TheTableKeepsEachSongsTitle) {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("song_table_titles_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(folder);
    std::string minimal = music_test::readFile(MUSIC_TEST_DATA "/minimal.txt");
    std::ofstream(folder / "placeholder.txt", std::ios::binary) << "title Stand-in\n" << minimal;
    std::ofstream(folder / "05-cafe.txt", std::ios::binary) << "title Caf\xC3\xA9 \"Q\"?\\\n" << minimal;
    std::string error;
    std::string table = songTableSource(folder, error);
    EXPECT_NE(table.find("songTuning(5), \"Caf\\303\\251 \\\"Q\\\"\\?\\\\\"},  // 5: 05-cafe.txt"), std::string::npos)
        << error << table;
    EXPECT_NE(table.find("songTuning(2), \"Stand-in\"},"), std::string::npos) << table;
    std::ofstream(folder / "05-cafe.txt", std::ios::binary) << minimal;
    EXPECT_EQ(songTableSource(folder, error), "");
    EXPECT_EQ(error, "05-cafe.txt: a built-in song needs a 'title' line");
    std::filesystem::remove_all(folder);
    for (int entry = 2; entry <= 11; ++entry) {
        ASSERT_NE(SongTable[entry - 1].name, nullptr) << entry;
        EXPECT_GT(std::strlen(SongTable[entry - 1].name), 0u) << entry;
    }
}

TEST(BuiltInSongs, EntriesCarryTheirTunings) {
    const std::uint32_t expected[12] = {0,          0,          0x458E11DB, 0x458E11DB, 0, 0,
                                        0x457BE6FB, 0x457BE6FB, 0,          0,          0, 0x457BE6FB};
    EXPECT_EQ(SongTable[0].song, nullptr);
    for (int entry = 2; entry <= 11; ++entry) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(SongTable[entry - 1].tuning), expected[entry]) << entry;
        EXPECT_NE(SongTable[entry - 1].song, nullptr) << entry;
        EXPECT_GT(SongTable[entry - 1].size, 58u) << entry;
    }
}

// Every built-in song, from a block of exactly its size (so that the sanitizers see any read
// past it), through its first pass and two passes from its loop position: no fault, and every
// tick sounds through the generator.
TEST(BuiltInSongs, EachPlaysTwoWholePassesInsideItsBounds) {
    for (int entry = 2; entry <= 11; ++entry) {
        const SongTableEntry& song = SongTable[entry - 1];
        std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[song.size]);
        std::copy(song.song, song.song + song.size, exact.get());
        SongInfo info = songInfo(exact.get(), song.size);
        ASSERT_TRUE(info.error.empty()) << entry << ": " << info.error;
        ASSERT_FALSE(info.endless) << entry;
        std::uint64_t ticks = info.firstPassTicks + 2 * info.loopPassTicks;
        ASSERT_GT(ticks, 0u) << entry;

        MusicPlayer player;
        Sequencer& sequencer = player.sequencer;
        SoundChip& engine = player.chip;
        engine.noiseShift = 0x0000FFFF;
        startSongData(sequencer, exact.get(), song.size, song.tuning);
        std::uint64_t played = 0;
        std::uint64_t sounding = 0;
        while (played < ticks) {
            std::uint32_t rowTicks = stepRow(sequencer);
            for (std::uint32_t t = 0; t < rowTicks; ++t, ++played) {
                stepTick(sequencer, engine);
                renderTick(engine, player.mix);
                sounding += player.mix.MixBlock[441] != 0 ? 1 : 0;
            }
            ASSERT_FALSE(sequencer.fault.raised) << entry << ": " << sequencer.fault.message;
        }
        EXPECT_EQ(played, ticks) << entry << ": rows end exactly where the passes end";
        EXPECT_GT(sounding, ticks / 4) << entry << ": mostly silent";
    }
}

}  // namespace
