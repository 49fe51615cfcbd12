// Golden frames: each screen drawn with the clock and the time-stamp counter pinned, checked by a
// checksum of its 640x480 pixels. Set SCREENS_PNG_DIR to write the pictures for a look.
#include <gtest/gtest.h>

#include "core/game_build.h"
#include "core/key_state.h"
#include "core/layers.h"
#include "fake_host.h"
#include "frame_walk.h"
#include "screens/screen_change.h"

namespace {

constexpr std::uint32_t kClock = 0x00ABCDEF;
// Each read moves the counter on, so the letters pick different colours.
constexpr std::uint64_t kTimeStamp = 0x9ABCDEF012345678ull;
constexpr std::uint64_t kTimeStampStep = 0x000000013579BDF1ull;

class GoldenFrame : public ::testing::Test {
protected:
    void SetUp() override {
        fakeHost().timeStampCounter = kTimeStamp;
        fakeHost().timeStampStep = kTimeStampStep;
        coreState().frameClock = kClock;
        runFrame(frame);  // the first frame: tables and the main menu
    }
    void expectGolden(const char* name, std::uint64_t checksum) {
        savePngIfAsked(frame, name);
        EXPECT_TRUE(frame.outsideUntouched());
        EXPECT_EQ(frame.checksum(), checksum) << name << ": 0x" << std::hex << frame.checksum();
    }
    // Shows a level: the first frame builds the flow and sparkle tables, the second is the picture.
    void showLevelOne() {
        enterStory();
        startGame();
        runFrame(frame);
        runFrame(frame);
    }
    TestFrame frame{0x00FF00FF};
};

}  // namespace

TEST_F(GoldenFrame, MainMenu) {
    expectGolden("main_menu", 0xdd4f17843134de96ull);
}

TEST_F(GoldenFrame, CreditsBox) {
    enterCredits();
    runFrame(frame);
    expectGolden("credits_box", 0x6275b9e67a56f653ull);
}

TEST_F(GoldenFrame, StoryPage) {
    enterStory();
    runFrame(frame);
    expectGolden("story_page", 0x6cc02b36e593653bull);
}

TEST_F(GoldenFrame, LevelOne) {
    showLevelOne();
    expectGolden("level_one", 0x191edfbbeb3af693ull);
}

TEST_F(GoldenFrame, LevelOneWithSpaceHeld) {
    press(key::space);
    showLevelOne();
    expectGolden("level_one_space", 0x47c7964a4a4be4e6ull);
}

TEST_F(GoldenFrame, LevelOneOfTheEarlyBuild) {
    coreState().gameBuild = GameBuild::early;
    showLevelOne();
    expectGolden("level_one_early", 0xe78364110603296eull);
}
