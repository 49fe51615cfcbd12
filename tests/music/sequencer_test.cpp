// Tests of the period tables and the sequencer: the tables' numbers, the minimal song, codes,
// instruments, ornaments, envelope values, positions, and untrusted songs.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <memory>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/music/test_files.h"
#include "music/period_table.h"
#include "music/sequencer.h"
#include "music/song_compiler.h"
#include "music/tone_generator.h"

namespace {

using music_test::Bytes;
using music_test::readFile;
using music_test::word;
constexpr std::uint32_t kAllOnes = 0xFFFFFFFFu;
const float kTuning4546 = std::bit_cast<float>(0x458E11DBu);
const float kTuning4030 = std::bit_cast<float>(0x457BE6FBu);

Bytes compile(const std::string& text) {
    CompiledSong song = compileSong(text, "test.txt");
    EXPECT_TRUE(song.ok()) << song.error;
    return song.bytes;
}

// One tick's settings of one channel.
struct Setting {
    std::uint32_t period;
    std::uint32_t toneOff;
    std::uint32_t noiseOff;
    std::uint32_t volume;
};

// Plays a song tick by tick (as the sound thread does) and records channel c's settings.
class Player {
public:
    explicit Player(Bytes song, float tuning = 0.0f) : bytes(std::move(song)) {
        engine.noiseShift = 0x0000FFFF;
        startSongData(sequencer, bytes.data(), static_cast<std::uint32_t>(bytes.size()), tuning);
    }

    // The settings of channel c at each of the next n ticks.
    std::vector<Setting> ticks(int c, int n) {
        std::vector<Setting> out;
        while (static_cast<int>(out.size()) < n) {
            if (ticksLeft == 0) {
                ticksLeft = stepRow(sequencer);
                ++rows;
            }
            stepTick(sequencer, engine);
            --ticksLeft;
            out.push_back({engine.tonePeriod[c], engine.toneOff[c], engine.noiseOff[c], engine.volume[c]});
        }
        return out;
    }

    Bytes bytes;
    Sequencer sequencer;
    SoundChip engine;
    std::uint32_t ticksLeft = 0;
    int rows = 0;
};

const std::string kSounds = "instrument i\n0 vol 15\nornament o\n0\n";

std::string oneChannelSong(const std::string& aCells, const std::string& sounds = kSounds, int speed = 1) {
    std::string rows;
    std::istringstream cells(aCells);
    std::string cell;
    bool first = true;
    while (std::getline(cells, cell, ',')) {
        rows += ". | " + cell + " | " + (first ? "off" : ".") + " | " + (first ? "off" : ".") + "\n";
        first = false;
    }
    return sounds + "pattern one\n" + rows + "positions\nspeed " + std::to_string(speed) + "\none\n";
}

TEST(PeriodTables, OctaveTable) {
    std::uint32_t PeriodTable[kPeriodTableSize];
    buildPeriodTable(PeriodTable, 0.0f);
    EXPECT_EQ(PeriodTable[0], 3832u);
    EXPECT_EQ(PeriodTable[11], 2016u);
    EXPECT_EQ(PeriodTable[24], 958u);
    const std::uint32_t octave7[12] = {29, 28, 26, 25, 23, 22, 21, 19, 18, 17, 16, 15};
    for (int n = 0; n < 12; ++n) {
        EXPECT_EQ(PeriodTable[84 + n], octave7[n]);
    }
    EXPECT_EQ(PeriodTable[96], 0u);
}

TEST(PeriodTables, GeometricTables) {
    std::uint32_t PeriodTable[kPeriodTableSize];
    buildPeriodTable(PeriodTable, kTuning4546);
    const std::uint32_t first4546[13] = {4546, 4291, 4050, 3823, 3608, 3406, 3215, 3034, 2864, 2703, 2551, 2408, 2273};
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(PeriodTable[i], first4546[i]) << i;
    }
    EXPECT_EQ(PeriodTable[96], 18u);
    buildPeriodTable(PeriodTable, kTuning4030);
    const std::uint32_t first4030[13] = {4030, 3804, 3591, 3389, 3199, 3019, 2850, 2690, 2539, 2397, 2262, 2135, 2015};
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(PeriodTable[i], first4030[i]) << i;
    }
    EXPECT_EQ(PeriodTable[24], 1008u);
    EXPECT_EQ(PeriodTable[96], 16u);
}

TEST(PeriodTables, IndicesAboveTheTableFoldIntoItsTopOctave) {
    std::uint32_t PeriodTable[kPeriodTableSize];
    buildPeriodTable(PeriodTable, kTuning4030);
    EXPECT_EQ(notePeriod(PeriodTable, 96), PeriodTable[96]);
    EXPECT_EQ(notePeriod(PeriodTable, 97), PeriodTable[85]);
    EXPECT_EQ(notePeriod(PeriodTable, 108), PeriodTable[96]);
    EXPECT_EQ(notePeriod(PeriodTable, 109), PeriodTable[85]);
    EXPECT_EQ(notePeriod(PeriodTable, 127), PeriodTable[91]);
}

TEST(Sequencer, MinimalSongFirstTickAndItsStrikes) {
    Player player(compile(readFile(MUSIC_TEST_DATA "/minimal.txt")));
    EXPECT_EQ(stepRow(player.sequencer), 6u);
    player.ticksLeft = 6;
    player.rows = 1;
    stepTick(player.sequencer, player.engine);
    EXPECT_EQ(player.engine.tonePeriod[0], 958u);
    EXPECT_EQ(player.engine.volume[0], 15u);
    EXPECT_EQ(player.engine.toneOff[0], 0u);
    EXPECT_EQ(player.engine.noiseOff[0], kAllOnes);
    for (int c = 1; c < 3; ++c) {
        EXPECT_EQ(player.engine.toneOff[c], kAllOnes);
        EXPECT_EQ(player.engine.noiseOff[c], kAllOnes);
        EXPECT_EQ(player.engine.volume[c], 0u);
    }
    player.ticksLeft = 5;
    // The note is struck at rows 0, 4, 8 ...: instrumentCount is 255 right after each strike.
    for (int tick = 1; tick < 24 * 3; ++tick) {
        if (player.ticksLeft == 0) {
            bool strikeRow = player.rows % 4 == 0;
            player.ticksLeft = stepRow(player.sequencer);
            EXPECT_EQ(player.sequencer.channels[0].instrumentCount == 255, strikeRow) << "row " << player.rows;
            ++player.rows;
        }
        stepTick(player.sequencer, player.engine);
        --player.ticksLeft;
        EXPECT_EQ(player.engine.tonePeriod[0], 958u);
    }

    Player geometric(compile(readFile(MUSIC_TEST_DATA "/minimal.txt")), kTuning4030);
    EXPECT_EQ(geometric.ticks(0, 1)[0].period, 1008u);
}

TEST(Sequencer, WaitCodesLastTheirRows) {
    // A note, n empty rows (one wait code when n <= 64), then a second note a semitone lower.
    for (int emptyRows : {1, 32, 33, 64}) {
        std::string cells = "C-4 i o";
        for (int r = 0; r < emptyRows; ++r) {
            cells += ",.";
        }
        cells += ",B-3";
        Player player(compile(oneChannelSong(cells)));
        std::vector<Setting> ticks = player.ticks(0, emptyRows + 2);
        for (int t = 0; t <= emptyRows; ++t) {
            ASSERT_EQ(ticks[t].period, player.sequencer.PeriodTable[48]) << emptyRows << " rows, tick " << t;
        }
        EXPECT_EQ(ticks[emptyRows + 1].period, player.sequencer.PeriodTable[47]) << emptyRows;
    }
}

TEST(Sequencer, NoteOffSilencesUntilTheNextNote) {
    Player player(compile(oneChannelSong("C-4 i o,off,.,.,D-4")));
    std::vector<Setting> ticks = player.ticks(0, 6);
    EXPECT_EQ(ticks[0].volume, 15u);
    for (int t = 1; t <= 3; ++t) {
        EXPECT_EQ(ticks[t].volume, 0u);
        EXPECT_EQ(ticks[t].toneOff, kAllOnes);
    }
    EXPECT_EQ(ticks[4].volume, 15u);
    EXPECT_EQ(ticks[4].period, player.sequencer.PeriodTable[50]);
    EXPECT_EQ(ticks[4].toneOff, 0u);
}

TEST(Sequencer, InstrumentPassesAndPlainNotesRestartThem) {
    // Rows 0 to 3 once, then rows 2 and 3 for ever; the volume tells the rows apart.
    std::string sounds = "instrument i\n0 vol 10\n0 vol 11\nloop\n0 vol 12\n0 vol 13\nornament o\n0\n";
    Player player(compile(oneChannelSong("C-4 i o,.,.,.,.,.,.,C-4,.,.", sounds)));
    std::vector<std::uint32_t> volumes;
    for (const Setting& s : player.ticks(0, 10)) {
        volumes.push_back(s.volume);
    }
    EXPECT_EQ(volumes, (std::vector<std::uint32_t>{10, 11, 12, 13, 12, 13, 12, 10, 11, 12}));
}

TEST(Sequencer, OrnamentPassesAndSignedOffsets) {
    // (3, 255, 3) with 12 12 0 0 repeats whole; an offset of -1 on note 12 gives index 11.
    std::string sounds =
        "instrument i\n0 vol 15\nornament o\n12 12 0 0\nornament down\n-1\nornament tail\n5 loop 7 9\n";
    Player player(compile(oneChannelSong("C-1 i o,.,.,.,.,.,.,.,C-1 down,C-1 tail,.,.,.,.", sounds)));
    std::vector<Setting> ticks = player.ticks(0, 14);
    std::vector<std::uint32_t> expected = {24, 24, 12, 12, 24, 24, 12, 12, 11, 17, 19, 21, 19, 21};
    for (int t = 0; t < 14; ++t) {
        EXPECT_EQ(ticks[t].period, player.sequencer.PeriodTable[expected[t]]) << "tick " << t;
    }
}

TEST(Sequencer, InstrumentRowFieldsReachTheGenerator) {
    std::string sounds =
        "instrument i\n"
        "+2  vol 9\n"
        "off vol 10 noise 12\n"
        "zero vol 3\n"
        "0 env 8 envadd -3\n"
        "0 env keep\n"
        "ornament o\n0\n";
    // The envelope value 40 holds from row 3; envelope rows without it keep the period.
    Player player(compile(sounds + "pattern one\n"
                                   ". | C-4 i o | off | off\n. | . | . | .\n. | . | . | .\n"
                                   "40 | . | . | .\n. | . | . | .\n"
                                   "positions\nspeed 1\none\n"));
    player.engine.envPeriod = 77;
    std::vector<Setting> ticks = player.ticks(0, 3);
    EXPECT_EQ(ticks[0].period, player.sequencer.PeriodTable[48] + 2);
    EXPECT_EQ(ticks[0].volume, 9u);
    EXPECT_EQ(ticks[1].period, 0u);
    EXPECT_EQ(ticks[1].toneOff, kAllOnes);
    EXPECT_EQ(ticks[1].noiseOff, 0u);
    EXPECT_EQ(player.engine.noisePeriod, 12u);
    EXPECT_EQ(ticks[2].period, 0u);
    EXPECT_EQ(ticks[2].toneOff, 0u);
    EXPECT_EQ(ticks[2].noiseOff, kAllOnes);
    EXPECT_EQ(player.engine.envPeriod, 77u);
    Setting envelopeRow = player.ticks(0, 1)[0];
    EXPECT_EQ(envelopeRow.volume, 16u);
    EXPECT_EQ(player.sequencer.restartedShape, 8);
    EXPECT_EQ(player.engine.envShape, 8);
    EXPECT_EQ(player.engine.envPeriod, 37u);  // 40 - 3
    player.ticks(0, 1);
    EXPECT_EQ(player.sequencer.restartedShape, 0);
    EXPECT_EQ(player.engine.envPeriod, 40u);
}

TEST(Sequencer, EachPatternStartsWithoutAnEnvelopeValue) {
    std::string sounds = "instrument e\n0 env keep\nornament o\n0\n";
    Player player(compile(sounds + "pattern a\n50 | C-4 e o | off | off\npattern b\n. | C-4 | . | .\n"
                                   "pattern c\n60 | C-4 | . | .\n"
                                   "positions\nspeed 1\na\nb\nc\n"));
    player.ticks(0, 1);
    EXPECT_EQ(player.engine.envPeriod, 50u);
    player.ticks(0, 1);
    EXPECT_EQ(player.engine.envPeriod, 50u);  // pattern b: envBase 0, period kept
    player.ticks(0, 1);
    EXPECT_EQ(player.engine.envPeriod, 60u);
}

TEST(Sequencer, PositionsLoopWithSpeedsAndTranspositions) {
    std::string text = kSounds +
                       "pattern a\n. | C-4 i o | off | off\n. | . | . | .\n"
                       "pattern b\n. | D-4 | . | .\n"  // one row: last row index 0
                       "positions\nspeed 2\na\nloop\nspeed 3 b 12 0 0\na -1 0 0\n";
    Player player(compile(text));
    std::vector<std::uint32_t> rowTicks;
    std::vector<std::uint32_t> periods;
    for (int row = 0; row < 8; ++row) {
        rowTicks.push_back(stepRow(player.sequencer));
        stepTick(player.sequencer, player.engine);
        periods.push_back(player.engine.tonePeriod[0]);
    }
    EXPECT_EQ(rowTicks, (std::vector<std::uint32_t>{2, 2, 3, 3, 3, 3, 3, 3}));
    std::vector<std::uint32_t> notes = {48, 48, 62, 47, 47, 62, 47, 47};
    for (int row = 0; row < 8; ++row) {
        EXPECT_EQ(periods[row], player.sequencer.PeriodTable[notes[row]]) << "row " << row;
    }
}

TEST(Sequencer, NoteIndexAboveTheTableUsesTheFoldedPeriod) {
    std::string sounds = "instrument i\n0 vol 15\nornament up\n14\n";
    Player player(compile(oneChannelSong("B-7 i up", sounds)), kTuning4030);
    EXPECT_EQ(player.ticks(0, 1)[0].period, player.sequencer.PeriodTable[85]);  // 109 - 12 - 12
}

TEST(Sequencer, OctaveEntry96IsPeriodZero) {
    std::string sounds = "instrument i\n0 vol 15\nornament up\n1\n";
    Player player(compile(oneChannelSong("B-7 i up", sounds)));
    EXPECT_EQ(player.ticks(0, 1)[0].period, 0u);
}

TEST(Sequencer, RequestsOutsideTheTableAreIgnored) {
    Sequencer sequencer;
    for (std::uint8_t n : {0, 1, 12, 255}) {
        EXPECT_FALSE(startSong(sequencer, n));
    }
    EXPECT_TRUE(startSong(sequencer, 8));
    EXPECT_GT(stepRow(sequencer), 0u);
}

// Hand-made damage to a compiled song: each must end in a fault naming the offset, never a read
// outside the block.
TEST(Sequencer, UntrustedSongsFaultWithTheirOffset) {
    const Bytes good = compile(oneChannelSong("C-4 i o,.,."));
    std::size_t table = word(good, 55);
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
        std::string message;
    };
    auto putWord = [](Bytes& b, std::size_t at, int value) {
        b[at] = static_cast<std::uint8_t>(value & 0xFF);
        b[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    };
    const Case cases[] = {
        {"too short", [](Bytes& b) { b.resize(40); }, "offset 40: the song ends here, inside its 58-byte header"},
        {"entry outside",
         [&](Bytes& b) {
             b[49] = 0;
             putWord(b, 51, 9000);
         },
         "offset 9000: a position entry lies outside the song"},
        {"pattern outside", [&](Bytes& b) { putWord(b, 53, 0xFFF0); }, "offset 65520: a pattern record lies outside"},
        {"stream outside", [&](Bytes& b) { putWord(b, word(b, 53) + 3, 5000); },
         "offset 5000: channel A's note stream lies outside"},
        {"instrument -256", [&](Bytes& b) { putWord(b, table + 2, -256); },
         "offset -256: channel A selects instrument 1, which lies outside"},
        {"ornament outside", [&](Bytes& b) { putWord(b, table + 34, static_cast<int>(b.size()) - 2); },
         "offset " + std::to_string(good.size() - 2) + ": channel A selects ornament 1"},
        {"speed 0", [](Bytes& b) { b[58] = 0x40; }, "offset 58: the position entry plays at speed 0"},
        {"instrument row outside", [&](Bytes& b) { putWord(b, table + 2, static_cast<int>(b.size()) - 4); },
         "offset " + std::to_string(good.size()) + ": channel A's instrument row lies outside"},
    };
    for (const Case& c : cases) {
        Bytes bytes = good;
        c.damage(bytes);
        // Copy into a block of exactly the song's size, so a sanitizer sees any read past it.
        std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[bytes.size()]);
        std::copy(bytes.begin(), bytes.end(), exact.get());
        Sequencer sequencer;
        SoundChip engine;
        startSongData(sequencer, exact.get(), static_cast<std::uint32_t>(bytes.size()), 0.0f);
        for (int row = 0; row < 10; ++row) {
            std::uint32_t ticks = stepRow(sequencer);
            EXPECT_GE(ticks, 1u) << c.what;
            stepTick(sequencer, engine);
        }
        ASSERT_TRUE(sequencer.fault.raised) << c.what;
        EXPECT_EQ(std::string(sequencer.fault.message).substr(0, c.message.size()), c.message) << c.what;
        EXPECT_EQ(engine.volume[0], 0u) << c.what;
    }
}

TEST(Sequencer, NoteOffMayLoadAnInstrumentOutsideTheSong) {
    Bytes bytes = compile(oneChannelSong("C-4 i o,.,."));
    std::size_t table = word(bytes, 55);
    bytes[table] = 0x00;  // instrument 0 at -256, as unselectable slots may be
    bytes[table + 1] = 0xFF;
    Player player(bytes);
    player.ticks(0, 3);
    EXPECT_FALSE(player.sequencer.fault.raised) << player.sequencer.fault.message;
}

}  // namespace
