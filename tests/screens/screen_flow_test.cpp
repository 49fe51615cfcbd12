// Walking the screens with keys: menu, credits, story, the 25 levels and back, with their songs.
#include <gtest/gtest.h>

#include "core/built_in_levels.h"
#include "core/key_state.h"
#include "core/layers.h"
#include "core/music_request.h"
#include "fake_host.h"
#include "frame_walk.h"
#include "screens/circles_layer.h"
#include "screens/game_progress.h"
#include "screens/level_screen.h"
#include "screens/menu_box.h"
#include "screens/screen_change.h"
#include "screens/story_screen.h"
#include "screens/tunnel_layer.h"

namespace {

void expectMainMenu() {
    EXPECT_EQ(coreState().LayerList[0], &tunnelLayer);
    EXPECT_EQ(coreState().LayerList[1], &circlesLayer);
    EXPECT_EQ(coreState().LayerList[2], &menuBoxLayer);
    EXPECT_EQ(coreState().LayerList[3], nullptr);
    EXPECT_EQ(screensState().currentMenuBox, &screensState().mainMenuBox);
}

}  // namespace

TEST(ScreenFlow, FirstFrameIsTheMainMenuWithSongEight) {
    fakeHost();
    TestFrame frame(0x00ABCDEF);
    runFrame(frame);
    expectMainMenu();
    EXPECT_EQ(coreState().musicRequest, 8);
    EXPECT_NE(frame.at(0, 0), 0x00ABCDEFu);  // already drawn
}

TEST(ScreenFlow, CreditsKeepTheTunnelAndSkipTheCircles) {
    fakeHost();
    TestFrame frame;
    runFrame(frame);
    enterCredits();
    EXPECT_EQ(coreState().LayerList[0], &tunnelLayer);
    EXPECT_TRUE(isSkipMark(coreState().LayerList[1]));
    EXPECT_EQ(coreState().LayerList[2], &menuBoxLayer);
    EXPECT_EQ(coreState().musicRequest, 6);
    const std::int32_t phase = screensState().tunnelPhase;
    runFrame(frame);  // slot 1 is skipped, not an end: the tunnel and the box still draw
    EXPECT_EQ(screensState().tunnelPhase, phase - 4);
    EXPECT_EQ(frame.at(59, 25), 0x00FFCFCFu);
    tap(frame, 0x2C);  // Z
    expectMainMenu();
    EXPECT_EQ(coreState().musicRequest, 8);
}

TEST(ScreenFlow, NumberKeysChangeTheSongOnlyOnTheMenu) {
    fakeHost();
    TestFrame frame;
    runFrame(frame);
    tap(frame, 0x06);  // 5: song 6
    EXPECT_EQ(coreState().musicRequest, 6);
    press(0x02);  // 1 and 5 together: the lower code wins
    press(0x06);
    runFrame(frame);
    EXPECT_EQ(coreState().musicRequest, 2);
    releaseAll();
    runFrame(frame);
    enterStory();
    EXPECT_EQ(coreState().musicRequest, 3);
    tap(frame, 0x04);  // 3 on the story page starts the game instead
    EXPECT_EQ(coreState().LayerList[0], &levelLayer);
    EXPECT_EQ(coreState().musicRequest, 9);
}

TEST(ScreenFlow, MenuStoryAllLevelsAndBack) {
    fakeHost();
    TestFrame frame;
    runFrame(frame);
    tap(frame, key::enter);  // START GAME
    EXPECT_EQ(coreState().LayerList[0], &storyLayer);
    EXPECT_EQ(coreState().LayerList[1], nullptr);
    EXPECT_EQ(coreState().musicRequest, 3);
    tap(frame, key::space);
    EXPECT_EQ(coreState().LayerList[0], &levelLayer);
    EXPECT_EQ(screensState().score, 0u);
    EXPECT_EQ(screensState().lives, 10u);
    EXPECT_EQ(coreState().musicRequest, 9);
    for (std::uint32_t level = 1; level <= 25; ++level) {
        EXPECT_EQ(screensState().levelNumber, level);
        EXPECT_EQ(screensState().decodedLevel, &builtInLevels[level - 1]);
        tap(frame, key::down);
    }
    EXPECT_EQ(screensState().levelNumber, 26u);
    expectMainMenu();
    EXPECT_EQ(coreState().musicRequest, 8);
    // Every level logged its start cell once.
    int lines = 0;
    for (const char c : fakeHost().logLines()) {
        lines += c == '\n' ? 1 : 0;
    }
    EXPECT_EQ(lines, 25);
    // And again: a new game starts at level 1.
    tap(frame, key::enter);
    tap(frame, key::enter);
    EXPECT_EQ(screensState().levelNumber, 1u);
    EXPECT_EQ(coreState().LayerList[0], &levelLayer);
}
