// The menu demo's screen change: the idle wait of the main menu in each build, the demo's layers
// and song, and a key in the demo going back to the menu and no further.
#include <gtest/gtest.h>

#include "core/game_build.h"
#include "core/key_state.h"
#include "core/core_state.h"
#include "core/layers.h"
#include "core/music_request.h"
#include "fake_host.h"
#include "frame_walk.h"
#include "screens/demo_screen.h"
#include "screens/game_progress.h"
#include "screens/menu_box.h"
#include "screens/tunnel_layer.h"

namespace {

constexpr std::uint8_t kLetterZ = 0x2C;  // no binding on the main menu

void expectMenu() {
    EXPECT_EQ(coreState().LayerList[0], &tunnelLayer);
    EXPECT_EQ(coreState().LayerList[2], &menuBoxLayer);
    EXPECT_EQ(screensState().currentScreen, Screen::menu);
    EXPECT_EQ(coreState().musicRequest, 8);
}

// The main menu with Z held once, at 20 s, and then left one clock unit short of 20 s more.
void waitAlmostTwice(TestFrame& frame, GameBuild build) {
    fakeHost();
    coreState().gameBuild = build;
    runFrame(frame);
    coreState().frameClock = kMenuIdleTime;
    press(kLetterZ);
    runFrame(frame);  // a key held: the wait starts again
    release(kLetterZ);
    coreState().frameClock = 2 * kMenuIdleTime - 1;
    runFrame(frame);
}

}  // namespace

TEST(MenuDemo, BeginsTwentySecondsAfterTheLastKeyInTheFullBuildOnly) {
    for (const GameBuild build : {GameBuild::full, GameBuild::standard, GameBuild::early}) {
        SCOPED_TRACE(static_cast<int>(build));
        TestFrame frame;
        waitAlmostTwice(frame, build);
        expectMenu();
        coreState().frameClock += 1;
        runFrame(frame);
        if (build == GameBuild::full) {
            EXPECT_EQ(coreState().LayerList[0], &demoLayer);
            EXPECT_EQ(coreState().LayerList[1], nullptr);
            EXPECT_EQ(screensState().currentScreen, Screen::demo);
            EXPECT_STREQ(screenName(screensState().currentScreen), "demo");
            EXPECT_EQ(coreState().musicRequest, 9);
        } else {
            coreState().frameClock += kMenuIdleTime * 10;
            runFrame(frame);
            expectMenu();
        }
    }
}

// A number key changes the song everywhere else; in the demo it is the way back, and only that.
TEST(MenuDemo, ANumberKeyInTheDemoReturnsToTheMenuAndPlaysNoSong) {
    TestFrame frame;
    waitAlmostTwice(frame, GameBuild::full);
    coreState().frameClock += 1;
    runFrame(frame);
    runFrame(frame);
    ASSERT_EQ(screensState().currentScreen, Screen::demo);
    press(0x06);  // 5: song 6 on the menu
    runFrame(frame);
    expectMenu();
    EXPECT_EQ(screensState().currentMenuBox, &screensState().mainMenuBox);
    EXPECT_EQ(screensState().mainMenuBox.selected, 1u);
    EXPECT_EQ(screensState().menuDemo.nextLevel, 2);
    release(0x06);
    runFrame(frame);
    expectMenu();
}
