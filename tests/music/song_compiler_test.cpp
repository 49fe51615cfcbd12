// Tests of the song compiler: the minimal song's exact bytes, the encodings, and the errors.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/music/test_files.h"
#include "music/song_compiler.h"

namespace {

using music_test::Bytes;
using music_test::readFile;
using music_test::word;

// A one-pattern song around the given pattern rows and position lines.
std::string song(const std::string& rows, const std::string& positions = "speed 6\none\n",
                 const std::string& sounds = "instrument i\n0 vol 15\nornament o\n0\n") {
    return sounds + "pattern one\n" + rows + "positions\n" + positions;
}

// The bytes of a pattern's stream (0 = envelope, 1 to 3 = A to C), up to the next stream.
Bytes stream(const Bytes& song, int pattern, int which, std::size_t length) {
    std::size_t at = word(song, word(song, 53) + 9 * pattern + 1 + 2 * which);
    return Bytes(song.begin() + static_cast<long>(at), song.begin() + static_cast<long>(at + length));
}

TEST(SongCompiler, MinimalSongCompilesToTheDocumentedBytes) {
    Bytes expected(48, 0x00);
    Bytes rest = {0x00, 0x01, 0x00, 0x3A, 0x00, 0x3C, 0x00, 0x45, 0x00, 0x01, 0x46,
                  0x00, 0x03, 0x85, 0x00, 0x87, 0x00, 0x8A, 0x00, 0x8A, 0x00};
    expected.insert(expected.end(), rest.begin(), rest.end());
    for (int i = 0; i < 16; ++i) {
        expected.insert(expected.end(), {0x8D, 0x00});
    }
    for (int i = 0; i < 16; ++i) {
        expected.insert(expected.end(), {0x94, 0x00});
    }
    Bytes tail = {0x00, 0x04, 0x98, 0x11, 0x62, 0x80, 0x00, 0x62, 0x00, 0x91,
                  0x00, 0x01, 0x00, 0xF0, 0x00, 0x00, 0xFF, 0x00, 0x00};
    expected.insert(expected.end(), tail.begin(), tail.end());
    ASSERT_EQ(expected.size(), 152u);

    CompiledSong compiled = compileSong(readFile(MUSIC_TEST_DATA "/minimal.txt"), "minimal.txt");
    ASSERT_TRUE(compiled.ok()) << compiled.error;
    EXPECT_EQ(compiled.bytes, expected);
}

TEST(SongCompiler, RunsOfEmptyRowsBecomeWaitCodes) {
    struct Case {
        int emptyRows;
        Bytes codes;
    };
    const Case cases[] = {
        {1, {0x60}}, {32, {0x7F}}, {33, {0xE0}}, {64, {0xFF}}, {65, {0xFF, 0x60}}, {129, {0xFF, 0xFF, 0x60}},
    };
    for (const Case& c : cases) {
        std::string rows = ". | C-2 i o | off | off\n";
        for (int r = 0; r < c.emptyRows; ++r) {
            rows += ". | . | . | .\n";
        }
        CompiledSong compiled = compileSong(song(rows), "waits.txt");
        ASSERT_TRUE(compiled.ok()) << compiled.error;
        Bytes codes = stream(compiled.bytes, 0, 1, 2 + c.codes.size());
        EXPECT_EQ(Bytes(codes.begin() + 2, codes.end()), c.codes) << c.emptyRows << " rows";
        EXPECT_EQ(compiled.bytes.at(word(compiled.bytes, 53)), c.emptyRows) << "last row index";
    }
}

TEST(SongCompiler, NotesEnvelopeValuesAndSelections) {
    std::string sounds = "instrument i\n0 vol 15\ninstrument j\n0 vol 1\nornament o\n0\nornament p\n0 12\n";
    std::string rows =
        "40 | C#4 j p | B-7 i o | off\n"
        ".  | D-0     | C-0 p   | .\n"
        ".  | .       | .       | .\n";
    CompiledSong compiled = compileSong(song(rows, "speed 6\none\n", sounds), "notes.txt");
    ASSERT_TRUE(compiled.ok()) << compiled.error;
    EXPECT_EQ(stream(compiled.bytes, 0, 0, 3), (Bytes{40, 0x00, 0x02}));
    EXPECT_EQ(stream(compiled.bytes, 0, 1, 4), (Bytes{0x80 + 49, 0x22, 2, 0x60}));
    EXPECT_EQ(stream(compiled.bytes, 0, 2, 5), (Bytes{0x80 + 95, 0x11, 0x80, 0x02, 0x60}));
    EXPECT_EQ(stream(compiled.bytes, 0, 3, 3), (Bytes{0x80, 0x00, 0x61}));
}

TEST(SongCompiler, LongEnvelopeGapsUseTheZeroCount) {
    std::string rows = "7 | C-2 i o | off | off\n";
    for (int r = 0; r < 254; ++r) {
        rows += ". | . | . | .\n";
    }
    CompiledSong compiled = compileSong(song(rows), "envelope.txt");
    ASSERT_TRUE(compiled.ok()) << compiled.error;
    EXPECT_EQ(stream(compiled.bytes, 0, 0, 3), (Bytes{7, 0x00, 254}));

    std::string wide = "instrument i\n0 vol 15\nornament o\n0\npattern one\n";
    for (int r = 0; r < 255; ++r) {
        wide += r == 0 ? ". | C-2 i o | off | off\n" : ". | . | . | .\n";
    }
    // 255 rows without a value fit one pair; the count 0 (256 rows) is never needed by one pattern.
    CompiledSong full = compileSong(wide + "positions\nspeed 6\none\n", "full.txt");
    ASSERT_TRUE(full.ok()) << full.error;
    EXPECT_EQ(stream(full.bytes, 0, 0, 2), (Bytes{0x00, 255}));
}

TEST(SongCompiler, PositionsCarrySpeedsTranspositionsAndTheLoop) {
    std::string sounds = "instrument i\n0 vol 15\nornament o\n0\n";
    std::string patterns;
    for (int p = 0; p < 65; ++p) {
        patterns += "pattern p" + std::to_string(p) + "\n. | C-2 i o | off | off\n";
    }
    std::string text = sounds + patterns + "positions\n speed 6\n p0\n loop\n p1 0 -1 12\n speed 5 p2\n p64\n p3\n";
    CompiledSong compiled = compileSong(text, "positions.txt");
    ASSERT_TRUE(compiled.ok()) << compiled.error;
    const Bytes& b = compiled.bytes;
    EXPECT_EQ(b[48], 1);   // loop position index
    EXPECT_EQ(b[49], 5);   // position entries
    EXPECT_EQ(b[57], 65);  // patterns
    // p0 with the first speed; p1 repeats speed 6 at the loop, since the song ends at speed 5;
    // p2 changes the speed; p64 needs a speed byte to be told from one; p3 needs none.
    Bytes expected = {0x46, 0x00, 0x46, 0x81, 0x00, 0xFF, 0x0C, 0x45, 0x02, 0x45, 0x40, 0x03};
    EXPECT_EQ(Bytes(b.begin() + 58, b.begin() + 58 + static_cast<long>(expected.size())), expected);
    EXPECT_EQ(word(b, 51), 60);
    EXPECT_EQ(word(b, 53), 58 + expected.size());
}

TEST(SongCompiler, InstrumentAndOrnamentEncodings) {
    std::string sounds =
        "instrument i\n"
        "  +2   vol 9\n"
        "  off  vol 10 noise 12\n"
        "loop\n"
        "  zero env 8\n"
        "  -2   env keep envadd -3 noise 62\n"
        "ornament o\n 12 12 loop 0 0\n";
    CompiledSong compiled = compileSong(song(". | C-2 i o | off | off\n", "speed 6\none\n", sounds), "sounds.txt");
    ASSERT_TRUE(compiled.ok()) << compiled.error;
    const Bytes& b = compiled.bytes;
    std::size_t table = word(b, 55);
    std::size_t instrument = word(b, table + 2);
    Bytes expectedInstrument = {3,    0,    0,    2,    0x02, 0x90, 0x00, 0xFF, 0xA7,
                                0x26, 0x00, 0x88, 0x40, 0xFE, 0x0F, 0xFF, 0xFD};
    expectedInstrument[1] = static_cast<std::uint8_t>((instrument + 10) & 0xFF);
    expectedInstrument[2] = static_cast<std::uint8_t>((instrument + 10) >> 8);
    EXPECT_EQ(Bytes(b.begin() + static_cast<long>(instrument),
                    b.begin() + static_cast<long>(instrument + expectedInstrument.size())),
              expectedInstrument);
    std::size_t ornament = word(b, table + 2 * 17);
    EXPECT_EQ(Bytes(b.begin() + static_cast<long>(ornament), b.begin() + static_cast<long>(ornament + 7)),
              (Bytes{3, 1, 3, 12, 12, 0, 0}));
    // Unselectable slots point at the first instrument and ornament.
    EXPECT_EQ(word(b, table), instrument);
    EXPECT_EQ(word(b, table + 2 * 15), instrument);
    EXPECT_EQ(word(b, table + 2 * 16), ornament);
    EXPECT_EQ(b.size(), ornament + 7);
}

TEST(SongCompiler, RejectsWhatTheFormatCannotHoldWithFileAndLine) {
    const std::string sounds = "instrument i\n0 vol 15\nornament o\n0\n";  // lines 1 to 4
    struct Case {
        std::string text;
        std::string message;  // expected start of the error
    };
    const Case cases[] = {
        {sounds + "pattern one\n. | C-2 i o | off\n", "bad.txt:6: a pattern row has four cells"},
        {sounds + "pattern one\n. | C-8 i o | off | off\n", "bad.txt:6: 'C-8' is not a note"},
        {sounds + "pattern one\n. | E#2 i o | off | off\n", "bad.txt:6: 'E#2' is not a note"},
        {sounds + "pattern one\n. | C-2 x | off | off\n", "bad.txt:6: unknown instrument or ornament 'x'"},
        {sounds + "pattern one\n0 | C-2 i o | off | off\n", "bad.txt:6: envelope value 0 is outside 1 to 255"},
        {sounds + "pattern one\n. | C-2 i | off | off\npositions\nspeed 6\none\n",
         "bad.txt:6: channel A's first note must name its ornament"},
        {sounds + "pattern one\n. | off | C-2 o | off\npositions\nspeed 6\none\n",
         "bad.txt:6: channel B's first note must name its instrument"},
        {sounds + "pattern one\n. | C-2 i o | off | .\npositions\nspeed 6\none\n",
         "bad.txt:6: channel C must start the song with a note or 'off'"},
        {sounds + "pattern one\n. | C-2 i o | off | off\npositions\none\n",
         "bad.txt:8: the first position needs a speed"},
        {sounds + "pattern one\n. | C-2 i o | off | off\npositions\nspeed 64\n",
         "bad.txt:8: speed 64 is outside 1 to 63"},
        {sounds + "pattern one\n. | C-2 i o | off | off\npositions\nspeed 6\ntwo\n",
         "bad.txt:9: unknown pattern 'two'"},
        {sounds + "pattern one\n. | C-2 i o | off | off\npositions\nspeed 6\none 1 2\n",
         "bad.txt:9: a position takes three transpositions"},
        {sounds + "pattern one\n. | C-2 i o | off | off\npositions\nspeed 6\none\nloop\n",
         "bad.txt:10: 'loop' in the positions is not followed by a position"},
        {sounds + "pattern one\n. | C-2 i o | off | off\n", "bad.txt:6: the song has no positions"},
        {"instrument i\n0 vol 16\n", "bad.txt:2: volume 16 is outside 0 to 15"},
        {"instrument i\n0 noise 3 vol 1\n", "bad.txt:2: noise period 3 is odd"},
        {"instrument i\n0 env 0\n", "bad.txt:2: envelope shape 0 is outside 1 to 15"},
        {"instrument i\n0 vol 3 envadd 1\n", "bad.txt:2: 'envadd' works only on a row with 'env'"},
        {"instrument i\n2047 vol 3\n", "bad.txt:2: pitch offset 2047 is outside -2047 to 2046"},
        {"instrument i\n0\n", "bad.txt:2: an instrument row needs 'vol N' or 'env S'"},
        {"instrument i\n0 vol 1 env 2\n", "bad.txt:2: a row has either 'vol' or 'env', once"},
        {"instrument i\n0 vol 1\nloop\nornament o\n0\n", "bad.txt:1: instrument 'i''s 'loop' has no row after it"},
        {"ornament o\n0 200\n", "bad.txt:2: ornament offset 200 is outside -128 to 127"},
        {"instrument i\n0 vol 1\ninstrument i\n", "bad.txt:3: 'i' is declared twice"},
        {"instrument speed\n", "bad.txt:1: 'speed' cannot be a name"},
        {"0 vol 1\n", "bad.txt:1: expected 'instrument', 'ornament', 'pattern' or 'positions'"},
        {"ornament o\n0\npattern one\n. | C-2 o | off | off\n", "bad.txt:4: the song has no instrument"},
        {"title One\ntitle Two\n" + sounds, "bad.txt:2: the song has a second 'title'"},
        {"title   # no name\n" + sounds, "bad.txt:1: 'title' takes the song's name"},
        {"title " + std::string(65, 'x') + "\n" + sounds, "bad.txt:1: a title holds at most 64 bytes"},
        {"title A\tB\n" + sounds, "bad.txt:1: a title holds no control characters"},
        {"title A\x01"
         "B\n" +
             sounds,
         "bad.txt:1: a song source holds no control characters (byte 0x01 in column 8)"},
        {sounds + "# a comment \x1b[0m\n",
         "bad.txt:5: a song source holds no control characters (byte 0x1B in column 13)"},
        {sounds + "title Late\n", "bad.txt:5: "},
    };
    for (const Case& c : cases) {
        CompiledSong compiled = compileSong(c.text, "bad.txt");
        EXPECT_FALSE(compiled.ok()) << c.text;
        EXPECT_EQ(compiled.error.substr(0, c.message.size()), c.message) << c.text;
        EXPECT_TRUE(compiled.bytes.empty());
    }
}

TEST(SongCompiler, TheTitleNamesTheSongAndLeavesItsBytesAlone) {
    std::string minimal = readFile(MUSIC_TEST_DATA "/minimal.txt");
    CompiledSong plain = compileSong(minimal, "minimal.txt");
    ASSERT_TRUE(plain.ok()) << plain.error;
    EXPECT_EQ(plain.title, "");
    const std::pair<std::string, std::string> titles[] = {
        {"title Night Drive\n", "Night Drive"},
        {"# a comment first\n\n  title \t Caf\xC3\xA9 in C#  at dusk \r\n", "Caf\xC3\xA9 in C#  at dusk"},
        {"title Song #2 # the second\n", "Song"},
    };
    for (const auto& [line, title] : titles) {
        CompiledSong named = compileSong(line + minimal, "minimal.txt");
        ASSERT_TRUE(named.ok()) << named.error;
        EXPECT_EQ(named.title, title) << line;
        EXPECT_EQ(named.bytes, plain.bytes) << line;
    }
}

TEST(SongCompiler, RejectsSizesBeyondTheFormat) {
    const std::string sounds = "instrument i\n0 vol 15\nornament o\n0\n";
    std::string rows;
    for (int r = 0; r < 256; ++r) {
        rows += r == 0 ? ". | C-2 i o | off | off\n" : ". | . | . | .\n";
    }
    EXPECT_EQ(compileSong(sounds + "pattern one\n" + rows, "big.txt").error,
              "big.txt:261: a pattern holds at most 255 rows");

    std::string many;
    for (int i = 0; i < 16; ++i) {
        many += "instrument i" + std::to_string(i) + "\n0 vol 1\n";
    }
    EXPECT_EQ(compileSong(many, "many.txt").error, "many.txt:31: a song holds at most 15 instruments");

    std::string positions = "speed 6\n";
    for (int i = 0; i < 256; ++i) {
        positions += "one\n";
    }
    EXPECT_EQ(compileSong(song(". | C-2 i o | off | off\n", positions), "long.txt").error,
              "long.txt:264: a song holds at most 255 positions");
}

}  // namespace
