// The menu and credits boxes: geometry, drawing, bindings and actions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/key_state.h"
#include "core/layers.h"
#include "core/music_request.h"
#include "fake_host.h"
#include "frame_walk.h"
#include "screens/game_progress.h"
#include "screens/level_screen.h"
#include "screens/menu_box.h"
#include "screens/story_screen.h"
#include "screens/tunnel_layer.h"

namespace {

constexpr std::uint32_t kWmClose = 0x10;

class MenuBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        fakeHost();
        runFrame(frame);  // the first frame enters the menu
    }
    int closesPosted() const {
        int n = 0;
        for (const PostedMessage& m : fakeHost().posted) {
            n += m.message == kWmClose ? 1 : 0;
        }
        return n;
    }
    TestFrame frame;
};

}  // namespace

TEST(MenuBoxGeometry, BuiltInBoxes) {
    struct Case {
        const MenuBox* box;
        int w, lines, width, height, left, top;
    };
    const Case cases[] = {
        {&screensState().mainMenuBox, 14, 4, 448, 150, 96, 314},
        {&screensState().creditsBox, 16, 5, 512, 180, 64, 30},
    };
    for (const Case& c : cases) {
        const MenuBoxGeometry g = measureMenuBox(*c.box);
        EXPECT_EQ(g.columns, c.w);
        EXPECT_EQ(g.lines, c.lines);
        EXPECT_EQ(g.width, c.width);
        EXPECT_EQ(g.height, c.height);
        EXPECT_EQ(g.left, c.left);
        EXPECT_EQ(g.top, c.top);
    }
}

TEST(MenuBoxGeometry, CountsPrintableBytesPerLine) {
    // Control bytes and bytes from 128 up are not counted; the three colour bytes count by the
    // same rule as any other byte.
    const char text[] =
        "\x10\x80\x41\xFF"
        "AB\n\x13"
        "ABCDE\x7F";
    const MenuBox box{320, 100, 0, text, 0, 0, 0, nullptr};
    const MenuBoxGeometry g = measureMenuBox(box);
    EXPECT_EQ(g.columns, 6 + 2);
    EXPECT_EQ(g.lines, 2);
}

TEST(MenuTexts, ByteForByte) {
    std::string main;
    auto colour = [&](int b, int g, int r) { main += {'\x10', char(b), char(g), char(r)}; };
    main += "1.";
    colour(0x80, 0xFF, 0x80);
    main +=
        "START GAME\n\x13"
        "2.";
    colour(0xFF, 0xFF, 0x80);
    main +=
        "RECORDS\n\x13"
        "3.";
    colour(0x80, 0xFF, 0xFF);
    main +=
        "CREDITS\n\x13"
        "4.";
    colour(0x80, 0x80, 0xFF);
    main += "QUIT GAME";
    EXPECT_EQ(std::string(screensState().mainMenuBox.text), main);
    EXPECT_EQ(std::string(screensState().creditsBox.text), "B.R.O.M.\n    CODE & GFX\n\nP.L.WARE\n      AY MUSIC");
}

TEST(MenuBoxDrawing, FrameInteriorAndHighlight) {
    struct Case {
        std::uint32_t clock;
        std::uint32_t v;
    };
    // Bits 15..22 of the clock as a signed byte s; v = s, or -s - 1 when s is negative.
    const Case cases[] = {{0, 0},          {63u << 16, 126}, {64u << 16, 127},
                          {127u << 16, 1}, {128u << 16, 0},  {(0x100u | 127u) << 15, 127},
                          {0xFFu << 15, 0}};
    for (const Case& c : cases) {
        coreState().frameClock = c.clock;
        TestFrame frame(0x00404040);
        screensState().currentMenuBox = &screensState().mainMenuBox;
        screensState().mainMenuBox.selected = 2;
        menuBoxLayer(frame.pixels(), frame.pitch());
        // Frame: columns 91..548, rows 309..468.
        for (const auto& [x, y] : {std::pair{91, 309}, {548, 309}, {91, 468}, {548, 468}, {95, 400}, {544, 313}}) {
            EXPECT_EQ(frame.at(x, y), 0x0080A5A5u) << x << "," << y;
        }
        for (const auto& [x, y] : {std::pair{90, 309}, {549, 400}, {300, 308}, {300, 469}}) {
            EXPECT_EQ(frame.at(x, y), 0x00404040u) << x << "," << y;
        }
        // Darkened interior (column 100 holds no text); item 2's band is rows 359..388.
        EXPECT_EQ(frame.at(100, 314), 0x00202020u);
        EXPECT_EQ(frame.at(100, 358), 0x00202020u);
        EXPECT_EQ(frame.at(100, 359), 0x00202020u + c.v * 0x010101u);
        EXPECT_EQ(frame.at(543, 388), 0x00202020u + c.v * 0x010101u);
        EXPECT_EQ(frame.at(100, 389), 0x00202020u);
        EXPECT_TRUE(frame.outsideUntouched());
    }
}

TEST(MenuBoxDrawing, CreditsBoxHasNoHighlightAndItsTextPen) {
    coreState().frameClock = 64u << 16;  // full brightness, were there a highlight
    TestFrame frame(0x00404040);
    screensState().currentMenuBox = &screensState().creditsBox;
    menuBoxLayer(frame.pixels(), frame.pitch());
    EXPECT_EQ(frame.at(59, 25), 0x00FFCFCFu);
    EXPECT_EQ(frame.at(580, 214), 0x00FFCFCFu);
    int lit = 0;
    for (int y = 30; y < 210; ++y) {
        for (int x = 64; x < 576; ++x) {
            lit += frame.at(x, y) != 0x00202020u ? 1 : 0;
        }
    }
    // Only text ink, which starts 3 rows below the pen (96, 45); 'B' begins in dot column 1.
    EXPECT_GT(lit, 0);
    EXPECT_NE(frame.at(100, 48), 0x00202020u);
    EXPECT_EQ(frame.at(99, 48), 0x00202020u);
    EXPECT_EQ(frame.at(100, 47), 0x00202020u);
}

TEST_F(MenuBoxTest, FirstShowingSelectsStartGame) {
    EXPECT_EQ(screensState().currentMenuBox, &screensState().mainMenuBox);
    EXPECT_EQ(screensState().mainMenuBox.selected, 1u);
}

TEST_F(MenuBoxTest, UpAndDownInListOrderAndClamped) {
    struct Case {
        std::uint32_t from;
        std::vector<std::uint8_t> keys;
        std::uint32_t to;
    };
    const Case cases[] = {
        {1, {key::up}, 1},      {4, {key::down}, 4},    {2, {key::up, key::down}, 2},    {1, {key::up, key::down}, 2},
        {3, {key::keypad8}, 2}, {3, {key::keypad2}, 4}, {2, {key::up, key::keypad8}, 1},  // one binding runs once per
                                                                                          // frame
    };
    for (const Case& c : cases) {
        screensState().mainMenuBox.selected = c.from;
        for (const std::uint8_t k : c.keys) {
            press(k);
        }
        runFrame(frame);
        EXPECT_EQ(screensState().mainMenuBox.selected, c.to) << "from " << c.from;
        releaseAll();
        runFrame(frame);
    }
}

TEST_F(MenuBoxTest, EscapeQuitsWhateverIsSelected) {
    for (std::uint32_t item = 1; item <= 4; ++item) {
        screensState().mainMenuBox.selected = item;
        tap(frame, key::escape);
        EXPECT_EQ(closesPosted(), static_cast<int>(item));
    }
    EXPECT_EQ(coreState().LayerList[2], &menuBoxLayer);
}

TEST_F(MenuBoxTest, ActivatingEachItem) {
    screensState().mainMenuBox.selected = 2;  // RECORDS does nothing
    coreState().musicRequest = 0;
    tap(frame, key::enter);
    EXPECT_EQ(coreState().musicRequest, 0);
    EXPECT_EQ(coreState().LayerList[1] != nullptr && !isSkipMark(coreState().LayerList[1]), true);
    EXPECT_EQ(screensState().currentMenuBox, &screensState().mainMenuBox);

    screensState().mainMenuBox.selected = 4;  // QUIT GAME, here by keypad Enter
    tap(frame, key::keypadEnter);
    EXPECT_EQ(closesPosted(), 1);
}

TEST_F(MenuBoxTest, CreditsAreDrawnInTheSameFrameAndStopTheScan) {
    screensState().mainMenuBox.selected = 3;
    press(key::enter);
    press(key::down);
    runFrame(frame);
    EXPECT_EQ(screensState().currentMenuBox, &screensState().creditsBox);
    EXPECT_EQ(coreState().musicRequest, 6);
    EXPECT_TRUE(isSkipMark(coreState().LayerList[1]));
    EXPECT_EQ(coreState().LayerList[0], &tunnelLayer);
    EXPECT_EQ(frame.at(59, 25), 0x00FFCFCFu);  // the credits frame, already this frame
    EXPECT_EQ(screensState().mainMenuBox.selected, 3u);
    EXPECT_EQ(coreState().KeyLatch[key::down], 0);  // Down was not tested
}

TEST_F(MenuBoxTest, CreditsReturnOnTheLowerKeyAndTheHigherKeepsItsPress) {
    screensState().mainMenuBox.selected = 3;
    tap(frame, key::enter);
    ASSERT_EQ(screensState().currentMenuBox, &screensState().creditsBox);
    press(key::enter);
    press(key::down);
    runFrame(frame);  // Enter (0x1C) returns to the menu; Down (0xD0) is not tested
    EXPECT_EQ(screensState().currentMenuBox, &screensState().mainMenuBox);
    EXPECT_EQ(coreState().musicRequest, 8);
    EXPECT_EQ(coreState().LayerList[1] != nullptr && !isSkipMark(coreState().LayerList[1]), true);
    EXPECT_EQ(screensState().mainMenuBox.selected, 3u);  // the item that was highlighted when the menu was left
    runFrame(frame);                                     // still held: Down is new to the menu, Enter is not
    EXPECT_EQ(screensState().mainMenuBox.selected, 4u);
    EXPECT_EQ(closesPosted(), 0);
}

TEST_F(MenuBoxTest, EnterAndSpaceTogetherGoThroughTheStoryToTheLevel) {
    press(key::enter);
    press(key::space);
    runFrame(frame);
    EXPECT_EQ(coreState().LayerList[0], &storyLayer);
    EXPECT_EQ(coreState().musicRequest, 3);
    EXPECT_EQ(coreState().KeyLatch[key::space], 0);
    release(key::enter);
    runFrame(frame);  // the story page's scan finds Space newly pressed
    EXPECT_EQ(coreState().LayerList[0], &levelLayer);
    EXPECT_EQ(coreState().musicRequest, 9);
}
