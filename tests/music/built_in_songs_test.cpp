// Tests of the built-in song table: the checked-in table matches its sources, and the tunings.
#include <gtest/gtest.h>

#include <bit>
#include <fstream>
#include <sstream>

#include "music/song_table.h"
#include "tools/songrender/song_table_source.h"

namespace {

TEST(BuiltInSongs, GeneratedTableMatchesSources) {
    std::string error;
    std::string expected = songTableSource(MUSIC_SONGS_FOLDER, error);
    ASSERT_FALSE(expected.empty()) << error;
    std::ifstream in(MUSIC_BUILT_IN_SONGS, std::ios::binary);
    std::ostringstream checkedIn;
    checkedIn << in.rdbuf();
    EXPECT_EQ(checkedIn.str(), expected)
        << "music/built_in_songs.cpp is out of date: run the update_songs target and commit it";
}

TEST(BuiltInSongs, EntriesCarryTheirTunings) {
    const std::uint32_t expected[12] = {0, 0, 0x458E11DB, 0x458E11DB, 0, 0, 0x457BE6FB, 0x457BE6FB, 0, 0, 0, 0x457BE6FB};
    EXPECT_EQ(SongTable[0].song, nullptr);
    for (int entry = 2; entry <= 11; ++entry) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(SongTable[entry - 1].tuning), expected[entry]) << entry;
        EXPECT_NE(SongTable[entry - 1].song, nullptr) << entry;
        EXPECT_GT(SongTable[entry - 1].size, 58u) << entry;
    }
}

}  // namespace
