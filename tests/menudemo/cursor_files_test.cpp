// The checked-in cursor files: made from their pixel maps by the tool, and read back as
// animated cursors of those pictures; also the writer's own paths on small pictures.
#include "ani_file_reader.h"
#include "test_files.h"

#include "ani_writer.h"
#include "pixel_map_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

using anicursor::CursorArt;
using menudemo_test::AnimatedCursorFile;
using menudemo_test::readAnimatedCursorFile;
using menudemo_test::readFileBytes;
using menudemo_test::transparentPixel;

std::vector<std::int64_t> expectedPixels(const CursorArt& art, std::size_t frame) {
    std::vector<std::int64_t> pixels;
    for (std::uint8_t index : art.frames[frame]) {
        pixels.push_back(index == anicursor::transparentIndex ? transparentPixel
                                                              : static_cast<std::int64_t>(art.palette[index - 1u].rgb));
    }
    return pixels;
}

// Reads a file back and checks it shows exactly `art`.
void expectFileShows(const std::vector<std::uint8_t>& bytes, const CursorArt& art) {
    std::string error;
    std::optional<AnimatedCursorFile> file = readAnimatedCursorFile(bytes, error);
    ASSERT_TRUE(file.has_value()) << error;
    EXPECT_EQ(file->name, art.name);
    EXPECT_EQ(file->artist, art.artist);
    EXPECT_EQ(file->headerSize, 36u);
    EXPECT_EQ(file->frameCount, art.frames.size());
    EXPECT_EQ(file->stepCount, art.frames.size());
    EXPECT_EQ(file->rateJiffies, static_cast<std::uint32_t>(art.rateJiffies));
    EXPECT_EQ(file->flags, 1u) << "frames stored as cursor images, shown in order";
    EXPECT_FALSE(file->hasRateChunk);
    EXPECT_FALSE(file->hasSequenceChunk);
    ASSERT_EQ(file->frames.size(), art.frames.size());
    for (std::size_t i = 0; i < art.frames.size(); ++i) {
        const auto& frame = file->frames[i];
        EXPECT_EQ(frame.width, art.width) << "frame " << i + 1;
        EXPECT_EQ(frame.height, art.height) << "frame " << i + 1;
        EXPECT_EQ(frame.hotspotX, art.hotspotX) << "frame " << i + 1;
        EXPECT_EQ(frame.hotspotY, art.hotspotY) << "frame " << i + 1;
        EXPECT_TRUE(frame.pixels == expectedPixels(art, i)) << "pixels of frame " << i + 1;
    }
}

class CheckedInCursor : public testing::TestWithParam<const char*> {
protected:
    std::filesystem::path aniPath() const {
        return menudemo_test::menudemoSourceDir() / (std::string(GetParam()) + ".ani");
    }
    CursorArt art() const {
        return anicursor::readPixelMapFile(menudemo_test::menudemoSourceDir() / "cursors" /
                                           (std::string(GetParam()) + ".txt"));
    }
};

TEST_P(CheckedInCursor, IsWhatTheToolMakesFromItsPixelMap) {
    std::vector<std::uint8_t> checkedIn = readFileBytes(aniPath());
    ASSERT_FALSE(checkedIn.empty()) << "cannot read " << aniPath();
    EXPECT_TRUE(checkedIn == anicursor::encodeAnimatedCursor(art()))
        << aniPath() << " is out of date with its pixel map; rebuild it with\n"
        << "  cmake --build --preset native --target menudemo_cursor_files";
}

TEST_P(CheckedInCursor, ReadsBackAsAStandardAnimatedCursorOfItsPixelMap) {
    CursorArt source = art();
    // The standard cursor size, one stride of a run, and a picture in every frame.
    EXPECT_EQ(source.width, 32);
    EXPECT_EQ(source.height, 32);
    EXPECT_EQ(source.frames.size(), 8u);
    for (const auto& frame : source.frames) {
        EXPECT_NE(std::count(frame.begin(), frame.end(), anicursor::transparentIndex),
                  static_cast<std::ptrdiff_t>(frame.size()));
    }
    expectFileShows(readFileBytes(aniPath()), source);
}

INSTANTIATE_TEST_SUITE_P(MenuDemo, CheckedInCursor, testing::Values("a_run", "b_run"));

TEST(MenuDemoCursors, TheTwoRunsAreDifferentAnimations) {
    auto dir = menudemo_test::menudemoSourceDir() / "cursors";
    CursorArt a = anicursor::readPixelMapFile(dir / "a_run.txt");
    CursorArt b = anicursor::readPixelMapFile(dir / "b_run.txt");
    for (const CursorArt* art : {&a, &b}) {
        for (std::size_t i = 0; i < art->frames.size(); ++i) {
            EXPECT_NE(expectedPixels(*art, i), expectedPixels(*art, (i + 1) % art->frames.size()))
                << art->name << ": frame " << i + 1 << " equals the next one";
        }
    }
    for (std::size_t i = 0; i < a.frames.size() && i < b.frames.size(); ++i) {
        EXPECT_NE(expectedPixels(a, i), expectedPixels(b, i)) << "frame " << i + 1;
    }
}

// Pictures the menu demo's cursors do not exercise: odd widths (row padding), more than 15
// colours (8 bits a pixel), names of odd and even length (chunk padding), no name at all.
struct WriterCase {
    const char* label;
    int width;
    int height;
    int colours;
    const char* name;
    const char* artist;
};

void PrintTo(const WriterCase& c, std::ostream* out) {
    *out << c.width << "x" << c.height << " with " << c.colours << " colours";
}

class AnimatedCursorWriter : public testing::TestWithParam<WriterCase> {};

TEST_P(AnimatedCursorWriter, WritesFilesThatReadBackAsThePicture) {
    const WriterCase& c = GetParam();
    CursorArt art;
    art.name = c.name;
    art.artist = c.artist;
    art.width = c.width;
    art.height = c.height;
    art.hotspotX = c.width - 1;
    art.hotspotY = c.height / 2;
    art.rateJiffies = 7;
    for (int i = 0; i < c.colours; ++i) {
        art.palette.push_back({static_cast<char>('A' + i), static_cast<std::uint32_t>(0x010203 * (i + 1))});
    }
    for (int frame = 0; frame < 3; ++frame) {
        std::vector<std::uint8_t> pixels;
        for (int p = 0; p < c.width * c.height; ++p) {
            pixels.push_back(static_cast<std::uint8_t>((p + frame) % (c.colours + 1)));
        }
        art.frames.push_back(pixels);
    }
    std::vector<std::uint8_t> bytes = anicursor::encodeAnimatedCursor(art);
    expectFileShows(bytes, art);
    std::string error;
    auto file = readAnimatedCursorFile(bytes, error);
    ASSERT_TRUE(file.has_value()) << error;
    EXPECT_EQ(file->frames[0].bitCount, c.colours <= 15 ? 4 : 8);
}

INSTANTIATE_TEST_SUITE_P(Shapes, AnimatedCursorWriter,
                         testing::Values(WriterCase{"OddWidth", 3, 2, 2, "odd", "even"},
                                         WriterCase{"FifteenColours", 17, 5, 15, "", "someone"},
                                         WriterCase{"SixteenColours", 33, 1, 16, "ab", ""},
                                         WriterCase{"FullPalette", 16, 16, 94, "", ""},
                                         WriterCase{"Largest", 256, 256, 3, "big", "x"}),
                         [](const testing::TestParamInfo<WriterCase>& info) { return std::string(info.param.label); });

TEST(AnimatedCursorReader, RejectsDamagedFiles) {
    std::istringstream map("size 2 2\nrate 1\ncolour A FF0000\nframe\nA.\n.A\n");
    std::vector<std::uint8_t> good = anicursor::encodeAnimatedCursor(anicursor::readPixelMap(map, "tiny.txt"));
    std::string error;
    ASSERT_TRUE(readAnimatedCursorFile(good, error).has_value()) << error;

    std::vector<std::uint8_t> cut(good.begin(), good.end() - 1);
    EXPECT_FALSE(readAnimatedCursorFile(cut, error).has_value());
    std::vector<std::uint8_t> wrongForm = good;
    wrongForm[8] = 'X';
    EXPECT_FALSE(readAnimatedCursorFile(wrongForm, error).has_value());
}

}  // namespace
