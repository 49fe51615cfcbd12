// The pixel map format of the cursor sources, its error messages (file and line), and the
// anicursor tool's behaviour on good and bad input.
#include "ani_writer.h"
#include "pixel_map_reader.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using anicursor::CursorArt;
using anicursor::PixelMapError;
using anicursor::readPixelMap;

CursorArt parse(const std::string& text) {
    std::istringstream input(text);
    return readPixelMap(input, "art.txt");
}

TEST(PixelMapReader, ReadsEveryStatement) {
    CursorArt art = parse(
        "# a comment\n"
        "name  Two frames, tiny \n"
        "artist menudemo\n"
        "\n"
        "size 3 2\n"
        "hotspot 2 1\n"
        "rate 9\n"
        "colour K 102030\n"
        "colour w FfEeDd\r\n"
        "frame\n"
        "K.w\n"
        "  ..K  \n"
        "# between frames\n"
        "frame\n"
        "www\n"
        "KKK\n");
    EXPECT_EQ(art.name, "Two frames, tiny");
    EXPECT_EQ(art.artist, "menudemo");
    EXPECT_EQ(art.width, 3);
    EXPECT_EQ(art.height, 2);
    EXPECT_EQ(art.hotspotX, 2);
    EXPECT_EQ(art.hotspotY, 1);
    EXPECT_EQ(art.rateJiffies, 9);
    ASSERT_EQ(art.palette.size(), 2u);
    EXPECT_EQ(art.palette[0].symbol, 'K');
    EXPECT_EQ(art.palette[0].rgb, 0x102030u);
    EXPECT_EQ(art.palette[1].rgb, 0xFFEEDDu);
    ASSERT_EQ(art.frames.size(), 2u);
    EXPECT_EQ(art.frames[0], (std::vector<std::uint8_t>{1, 0, 2, 0, 0, 1}));
    EXPECT_EQ(art.frames[1], (std::vector<std::uint8_t>{2, 2, 2, 1, 1, 1}));
}

struct BadMap {
    const char* label;
    const char* text;
    int line;
    const char* message;  // a part of what() after "art.txt:LINE: "
};

void PrintTo(const BadMap& bad, std::ostream* out) {
    *out << "line " << bad.line;
}

class PixelMapErrors : public testing::TestWithParam<BadMap> {};

TEST_P(PixelMapErrors, NameFileAndLine) {
    const BadMap& bad = GetParam();
    try {
        parse(bad.text);
        FAIL() << "no error for: " << bad.text;
    } catch (const PixelMapError& error) {
        std::string what = error.what();
        std::string where = "art.txt:" + std::to_string(bad.line) + ": ";
        EXPECT_EQ(what.rfind(where, 0), 0u) << what;
        EXPECT_NE(what.find(bad.message), std::string::npos) << what;
        EXPECT_EQ(error.line(), bad.line);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PixelMapErrors,
    testing::Values(BadMap{"UnknownStatement", "size 2 2\nspeed 5\n", 2, "unknown statement 'speed'"},
                    BadMap{"SizeNotANumber", "size 2 x\n", 1, "'x' is not a whole number"},
                    BadMap{"SizeOneNumber", "size 2\n", 1, "expected size WIDTH HEIGHT"},
                    BadMap{"SizeZero", "size 0 2\n", 1, "size 0 is outside 1 to 256"},
                    BadMap{"SizeTooLarge", "size 2 257\n", 1, "size 257 is outside 1 to 256"},
                    BadMap{"RateZero", "rate 0\n", 1, "rate 0 is outside 1 to 65535"},
                    BadMap{"ColourBadHex", "colour K 12345G\n", 1, "'12345G' is not a colour"},
                    BadMap{"ColourShortHex", "colour K FFF\n", 1, "'FFF' is not a colour"},
                    BadMap{"ColourTransparentSymbol", "colour . FFFFFF\n", 1, "cannot be a colour symbol"},
                    BadMap{"ColourLongSymbol", "colour KK FFFFFF\n", 1, "expected colour SYMBOL RRGGBB"},
                    BadMap{"ColourTwice", "colour K 000000\ncolour K 111111\n", 2, "defined twice"},
                    BadMap{"FrameBeforeSize", "rate 6\nframe\n", 2, "'frame' before 'size'"},
                    BadMap{"FrameBeforeRate", "size 2 2\nframe\n", 2, "'frame' before 'rate'"},
                    BadMap{"FrameWithWords", "size 2 2\nrate 6\nframe one\n", 3, "takes nothing after it"},
                    BadMap{"HotspotOutside", "size 2 2\nhotspot 2 0\nrate 6\nframe\n", 2,
                           "hotspot 2 0 lies outside the 2x2 picture"},
                    BadMap{"RowTooShort", "size 2 2\nrate 6\ncolour K 000000\nframe\nK\n", 5,
                           "row 1 of frame 1 has 1 symbols, expected 2"},
                    BadMap{"UnknownSymbol", "size 2 2\nrate 6\ncolour K 000000\nframe\nK.\n.Z\n", 6,
                           "unknown colour symbol 'Z' in column 2"},
                    BadMap{"FrameCutOff", "size 2 2\nrate 6\ncolour K 000000\nframe\nK.\n", 5,
                           "frame 1 (line 4) ends after 1 of 2 rows"},
                    BadMap{"SizeAfterFrames", "size 2 2\nrate 6\ncolour K 000000\nframe\nK.\n.K\nsize 3 3\n", 7,
                           "'size' must come before the first frame"},
                    BadMap{"NoFrames", "size 2 2\nrate 6\n", 2, "no frame"}),
    [](const testing::TestParamInfo<BadMap>& info) { return std::string(info.param.label); });

TEST(PixelMapReader, AFileThatCannotBeOpenedIsLineZero) {
    try {
        anicursor::readPixelMapFile("/nonexistent/cursor.txt");
        FAIL() << "no error";
    } catch (const PixelMapError& error) {
        EXPECT_STREQ(error.what(), "/nonexistent/cursor.txt:0: cannot open the file");
    }
}

// The tool itself: ANICURSOR_PATH comes from CMakeLists.txt.
class AnicursorTool : public testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("anicursor_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    int run(const std::filesystem::path& input, const std::filesystem::path& output) {
        std::string command = std::string(ANICURSOR_PATH) + " '" + input.string() + "' -o '" + output.string() +
                              "' 2> '" + (dir_ / "stderr.txt").string() + "'";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string errors() const {
        std::ifstream input(dir_ / "stderr.txt");
        return {std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
    }
    void write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

    std::filesystem::path dir_;
};

TEST_F(AnicursorTool, WritesTheEncodedFile) {
    std::string text = "size 2 1\nrate 3\ncolour K 000000\nframe\nK.\n";
    write(dir_ / "good.txt", text);
    ASSERT_EQ(run(dir_ / "good.txt", dir_ / "good.ani"), 0) << errors();
    EXPECT_TRUE(menudemo_test::readFileBytes(dir_ / "good.ani") == anicursor::encodeAnimatedCursor(parse(text)));
}

TEST_F(AnicursorTool, ReportsFileAndLineAndLeavesTheOldFileAlone) {
    write(dir_ / "bad.txt", "size 2 1\nrate 3\nframe\nKK\n");
    write(dir_ / "out.ani", "old contents");
    EXPECT_EQ(run(dir_ / "bad.txt", dir_ / "out.ani"), 1);
    EXPECT_NE(errors().find((dir_ / "bad.txt").string() + ":4: unknown colour symbol 'K'"), std::string::npos)
        << errors();
    std::ifstream old(dir_ / "out.ani");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), std::istreambuf_iterator<char>()), "old contents");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "out.ani.partial"));
}

TEST_F(AnicursorTool, FailsWhenTheOutputCannotBeWritten) {
    write(dir_ / "good.txt", "size 1 1\nrate 3\nframe\n.\n");
    EXPECT_EQ(run(dir_ / "good.txt", dir_ / "no" / "such" / "dir.ani"), 1);
    EXPECT_NE(errors().find("cannot write"), std::string::npos) << errors();
}

}  // namespace
