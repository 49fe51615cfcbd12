// PNG pictures written with a pitch and read back: RGB drops the top byte, RGBA keeps it as alpha,
// the sRGB chunk only when asked; errors name their reason.
#include "tools/media/png_image.h"

#include <vector>

#include "tests/tools/media/media_folder.h"

namespace {

using PngImage = MediaFolder;

TEST_F(PngImage, WritesWithAPitchAndReadsBack) {
    // Three rows of two pixels, each row four pixels apart; the padding must not be written.
    const std::vector<std::uint32_t> stored = {
        0x12FF0000, 0x0000FF00, 0xDEADBEEF, 0xDEADBEEF,  //
        0xFF0000FF, 0x00123456, 0xDEADBEEF, 0xDEADBEEF,  //
        0x80FFFFFF, 0x00000000, 0xDEADBEEF, 0xDEADBEEF,
    };
    const media::PixelView view{stored.data(), 2, 3, 4 * sizeof(std::uint32_t)};
    struct Case {
        media::PngOptions options;
        std::vector<std::uint32_t> expected;
    };
    const Case cases[] = {
        {{}, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF123456, 0xFFFFFFFF, 0xFF000000}},
        {{.alpha = true, .srgb = true}, {0x12FF0000, 0x0000FF00, 0xFF0000FF, 0x00123456, 0x80FFFFFF, 0x00000000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.alpha);
        std::string error;
        ASSERT_TRUE(media::writePngFile(path("p.png"), view, c.options, error)) << error;
        media::Image image;
        ASSERT_TRUE(media::readPngFile(path("p.png"), image, error)) << error;
        EXPECT_EQ(image.width, 2);
        EXPECT_EQ(image.height, 3);
        EXPECT_EQ(image.pixels, c.expected);
        EXPECT_EQ(image.at(1, 1), c.expected[3]);
        // The header's colour type, and an sRGB chunk only when asked for.
        const std::string bytes = readFile(path("p.png"));
        EXPECT_EQ(bytes[25], c.options.alpha ? 6 : 2);
        EXPECT_EQ(bytes.find("sRGB") != std::string::npos, c.options.srgb);
    }
}

TEST_F(PngImage, FailuresGiveTheirReason) {
    const std::uint32_t pixel = 0;
    std::string error;
    EXPECT_FALSE(media::writePngFile(path("no/such/folder.png"), {&pixel, 1, 1, 4}, {}, error));
    EXPECT_EQ(error, "No such file or directory");

    std::ofstream(path("text.png")) << "not a picture";
    media::Image image;
    EXPECT_FALSE(media::readPngFile(path("text.png"), image, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(media::readPngFile(path("missing.png"), image, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
