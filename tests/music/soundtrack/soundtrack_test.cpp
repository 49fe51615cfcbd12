// Tests of the ten built-in songs: each has the shape of its song table row, plays its first pass
// and a pass from its loop position inside its data and inside the period table, sounds on all
// three channels without falling silent, and starts every channel with a note that chooses its
// sound (or an off).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "music/music_player.h"
#include "music/song_table.h"
#include "tools/songrender/song_render.h"

namespace {

// One row of the song shapes: what every built-in song must match.
struct SongShape {
    int entry;
    int positions;
    int loop;
    int patterns;
    std::vector<int> speeds;  // the set of speeds, in rising order
    const char* table;        // the period table its tuning selects
};

const SongShape kShapes[] = {
    {2, 20, 0, 5, {6, 7, 8}, "geometric"}, {3, 48, 47, 20, {5}, "geometric"}, {4, 9, 1, 6, {6}, "octave"},
    {5, 20, 0, 7, {6}, "octave"},          {6, 22, 0, 12, {6}, "geometric"},  {7, 11, 0, 6, {6}, "geometric"},
    {8, 18, 0, 9, {6}, "octave"},          {9, 16, 0, 4, {5}, "octave"},      {10, 6, 0, 5, {5}, "octave"},
    {11, 42, 0, 10, {5}, "geometric"},
};

void PrintTo(const SongShape& shape, std::ostream* out) {
    *out << "song " << shape.entry;
}

// songrender --info N, in-process, as key=value pairs.
std::map<std::string, std::string> songInfoFields(int entry) {
    std::string number = std::to_string(entry);
    const char* argv[] = {"songrender", "--info", number.c_str()};
    std::ostringstream out;
    std::ostringstream err;
    int code = songRenderMain(3, argv, out, err);
    EXPECT_EQ(code, 0) << err.str();
    std::map<std::string, std::string> fields;
    std::istringstream words(out.str());
    for (std::string word; words >> word;) {
        std::size_t equals = word.find('=');
        if (equals != std::string::npos) {
            fields[word.substr(0, equals)] = word.substr(equals + 1);
        }
    }
    return fields;
}

std::vector<int> speedSet(const std::string& list) {
    std::vector<int> speeds;
    std::istringstream items(list);
    for (std::string item; std::getline(items, item, ',');) {
        speeds.push_back(std::stoi(item));
    }
    std::sort(speeds.begin(), speeds.end());
    speeds.erase(std::unique(speeds.begin(), speeds.end()), speeds.end());
    return speeds;
}

// What a song did over its first pass and one pass from its loop position.
struct Playback {
    std::uint64_t ticks = 0;
    std::string fault;                    // the sequencer's message, empty when none
    std::uint64_t soundingTicks[3] = {};  // per channel A, B, C
    int lowestIndex = 1000;               // note index (note + transposition + ornament offset)
    int highestIndex = -1000;
    std::uint64_t longestSilence = 0;  // ticks in a row with no channel sounding
    bool followsEnvelope = false;      // some channel played through the hardware envelope
};

// A channel sounds when it follows the envelope, or has a volume and the tone or the noise
// gates it.
bool sounds(const SoundChip& engine, int c) {
    if (engine.volume[c] == 16) {
        return true;
    }
    return engine.volume[c] != 0 && (engine.toneOff[c] == 0 || engine.noiseOff[c] == 0);
}

Playback play(int entry, std::uint64_t ticks) {
    Playback result;
    MusicPlayer player;
    Sequencer& sequencer = player.sequencer;
    SoundChip& engine = player.chip;
    engine.noiseShift = 0x0000FFFF;
    EXPECT_TRUE(startSong(sequencer, static_cast<std::uint8_t>(entry)));
    const std::uint8_t* song = sequencer.song;
    std::uint64_t silence = 0;
    while (result.ticks < ticks && result.fault.empty()) {
        std::uint32_t rowTicks = stepRow(sequencer);
        for (std::uint32_t t = 0; t < rowTicks && result.ticks < ticks; ++t) {
            if (sequencer.fault.raised) {
                break;
            }
            for (int c = 0; c < 3; ++c) {
                const SequencerChannel& channel = sequencer.channels[c];
                if (channel.note == 255) {
                    continue;
                }
                std::uint32_t at = sequencer.ornament[c] + 3 + channel.ornamentPosition;
                if (at >= sequencer.songSize) {
                    continue;  // the sequencer raises the fault for this read itself
                }
                int index =
                    static_cast<std::int8_t>(song[at]) + static_cast<std::int8_t>(channel.transposition) + channel.note;
                result.lowestIndex = std::min(result.lowestIndex, index);
                result.highestIndex = std::max(result.highestIndex, index);
            }
            stepTick(sequencer, engine);
            bool any = false;
            for (int c = 0; c < 3; ++c) {
                if (sounds(engine, c)) {
                    ++result.soundingTicks[c];
                    any = true;
                }
                result.followsEnvelope = result.followsEnvelope || engine.volume[c] == 16;
            }
            silence = any ? 0 : silence + 1;
            result.longestSilence = std::max(result.longestSilence, silence);
            ++result.ticks;
        }
        if (sequencer.fault.raised) {
            result.fault = sequencer.fault.message;
        }
    }
    return result;
}

std::uint64_t twoPassTicks(int entry) {
    std::map<std::string, std::string> info = songInfoFields(entry);
    return std::stoull(info["first_pass_ticks"]) + std::stoull(info["loop_pass_ticks"]);
}

class BuiltInSong : public ::testing::TestWithParam<SongShape> {};

TEST_P(BuiltInSong, InfoMatchesItsRowOfTheSongShapes) {
    const SongShape& row = GetParam();
    std::map<std::string, std::string> info = songInfoFields(row.entry);
    EXPECT_EQ(info["positions"], std::to_string(row.positions));
    EXPECT_EQ(info["loop"], std::to_string(row.loop));
    EXPECT_EQ(info["patterns"], std::to_string(row.patterns));
    EXPECT_EQ(speedSet(info["speeds"]), row.speeds) << "speeds used: " << info["speeds"];
    EXPECT_EQ(info["table"], row.table);
    EXPECT_NE(info["first_pass_ticks"], "endless");
}

// Two whole passes (the first, and one from the loop position): every read inside the song,
// every note index inside the 97-entry period table.
TEST_P(BuiltInSong, PlaysTwoPassesInsideItsDataAndThePeriodTable) {
    const SongShape& row = GetParam();
    std::uint64_t ticks = twoPassTicks(row.entry);
    Playback playback = play(row.entry, ticks);
    EXPECT_EQ(playback.fault, "");
    EXPECT_EQ(playback.ticks, ticks);
    EXPECT_GE(playback.lowestIndex, 0);
    EXPECT_LE(playback.highestIndex, 96);
}

// Each of A, B and C sounds for at least a tenth of the two passes, and the music never stops
// for a second or more.
TEST_P(BuiltInSong, EveryChannelSoundsAndTheMusicNeverFallsSilent) {
    const SongShape& row = GetParam();
    std::uint64_t ticks = twoPassTicks(row.entry);
    Playback playback = play(row.entry, ticks);
    for (int c = 0; c < 3; ++c) {
        EXPECT_GE(playback.soundingTicks[c] * 10, ticks) << "channel " << static_cast<char>('A' + c) << " sounds for "
                                                         << playback.soundingTicks[c] << " of " << ticks << " ticks";
    }
    EXPECT_LT(playback.longestSilence, 50u) << "ticks without a sound";
}

// A song inherits the note, instrument and ornament of the song before it unless each
// channel's first code is a note that selects both (or a note-off).
TEST_P(BuiltInSong, EachChannelStartsWithANoteThatChoosesItsSoundOrAnOff) {
    const SongTableEntry& entry = SongTable[GetParam().entry - 1];
    const std::uint8_t* song = entry.song;
    auto word = [&](std::uint32_t at) { return static_cast<std::uint32_t>(song[at] | (song[at + 1] << 8)); };
    std::uint32_t at = 58;
    if ((song[at] & 0x40) != 0) {
        ++at;  // the speed byte
    }
    std::uint32_t record = word(53) + 9 * (song[at] & 0x7F);
    ASSERT_LT(record + 9, entry.size);
    for (int c = 0; c < 3; ++c) {
        std::uint32_t stream = word(record + 3 + 2 * c);
        ASSERT_LT(stream + 1, entry.size);
        std::uint8_t code = song[stream];
        std::uint8_t extra = song[stream + 1];
        bool noteWithExtra = code >= 0x80 && (code & 0x7F) < 96;
        bool choosesBoth = (extra & 0x0F) != 0 && (extra & 0xF0) != 0;
        EXPECT_TRUE(noteWithExtra && (extra == 0 || choosesBoth))
            << "channel " << static_cast<char>('A' + c) << " starts with code " << int(code) << ", " << int(extra);
    }
}

INSTANTIATE_TEST_SUITE_P(Soundtrack, BuiltInSong, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<SongShape>& info) {
                             return "Song" + std::to_string(info.param.entry);
                         });

// The hardware envelope is heard in at least three of the songs (as a buzz bass, a sweep or a
// tremolo).
TEST(Soundtrack, AtLeastThreeSongsPlayThroughTheEnvelope) {
    int songs = 0;
    for (const SongShape& row : kShapes) {
        songs += play(row.entry, twoPassTicks(row.entry)).followsEnvelope ? 1 : 0;
    }
    EXPECT_GE(songs, 3);
}

}  // namespace
