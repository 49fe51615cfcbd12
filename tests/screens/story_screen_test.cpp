// The story page: its text, its moving background and its key.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/key_state.h"
#include "core/layers.h"
#include "screens/game_progress.h"
#include "screens/level_screen.h"
#include "screens/lookup_tables.h"
#include "screens/screen_change.h"
#include "screens/story_screen.h"
#include "screens/text_drawing.h"
#include "test_frame.h"

TEST(StoryText, NineteenLinesOf557Bytes) {
    const std::string text = storyText;
    EXPECT_EQ(text.size(), 557u);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 18);
    std::size_t longest = 0, begin = 0;
    for (;;) {
        const std::size_t end = text.find('\n', begin);
        const std::string line = text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        EXPECT_TRUE(line.empty() || line.back() != ' ') << line;
        longest = std::max(longest, line.size());
        if (end == std::string::npos) {
            break;
        }
        begin = end + 1;
    }
    EXPECT_EQ(longest, 39u);
    EXPECT_EQ(text.substr(0, 29), "         EVIL VORNO THE BHAAL");
    EXPECT_EQ(text.substr(text.size() - 33), "       GOOD LUCK, YOU'LL NEED IT!");
}

TEST(StoryPage, BackgroundMovesAndTheTextStays) {
    buildLookupTables();
    TestFrame first, second;
    coreState().frameClock = 0x00120000;
    storyLayer(first.pixels(), first.pitch());
    EXPECT_EQ(screensState().glyphDrawer, &drawGlyphLarge);
    coreState().frameClock += 65536;
    storyLayer(second.pixels(), second.pitch());

    for (const TestFrame* frame : {&first, &second}) {
        const std::uint32_t clock = frame == &first ? 0x00120000u : 0x00130000u;
        for (const std::uint32_t r : {0u, 1u, 240u, 479u}) {
            const std::uint32_t a = ((clock >> 14) + 480 - r) & 1023;
            const std::uint32_t b = (821 - (clock >> 13) - r) & 1023;
            EXPECT_EQ(frame->at(0, static_cast<int>(r)),
                      (screensState().SineTable[b] >> 26) << 16 | (screensState().SineTable[a] >> 26));
        }
    }
    EXPECT_NE(first.checksum(), second.checksum());

    // Green exists only in the ink: rows 5..473, columns 10..629 (the pen is at column 8 and the
    // lines without indent begin with W and H, whose first dot column is 1), in both frames alike.
    int top = 480, bottom = -1, left = 640, right = -1;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const std::uint32_t green = first.at(x, y) & 0x00FF00;
            ASSERT_EQ(green, second.at(x, y) & 0x00FF00);
            ASSERT_TRUE(green == 0 || green == 0x7F00 || green == 0xFE00);
            if (green != 0) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    EXPECT_EQ(top, 5);
    EXPECT_EQ(bottom, 473);
    EXPECT_EQ(left, 10);
    EXPECT_EQ(right, 629);
    EXPECT_TRUE(first.outsideUntouched());
}

TEST(StoryPage, AnyKeyStartsTheGame) {
    buildLookupTables();
    TestFrame frame;
    enterStory();
    storyLayer(frame.pixels(), frame.pitch());
    EXPECT_EQ(coreState().LayerList[0], &storyLayer);
    coreState().KeyState[0xFF] = 0x80;  // the highest code is scanned too
    storyLayer(frame.pixels(), frame.pitch());
    EXPECT_EQ(coreState().LayerList[0], &levelLayer);
    EXPECT_EQ(coreState().LayerList[1], nullptr);
    EXPECT_EQ(screensState().levelNumber, 1u);
}
