// Alt+Enter, Alt+keypad Enter and Alt+F4, and what the mode switches log and do.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/platform/sim/scenario.h"

namespace {

using scenario::count;
using scenario::logLines;

std::size_t traceCount(const sim::Run& run, const std::string& line) {
    return static_cast<std::size_t>(std::count(run.trace.begin(), run.trace.end(), line));
}

TEST(HotKeys, HeldAltEnterSwitchesOnce) {
    const sim::Run run = scenario::run(scenario::frames(60), "5 LALT ENTER\n40\n");
    const auto lines = logLines(run.log);
    EXPECT_EQ(count(lines, "switching fullscreen mode"), 1u);
    EXPECT_EQ(count(lines, "Ok: 640x480@60Hz"), 1u);
    EXPECT_EQ(count(lines, "switching windowed mode"), 1u);  // only the start-up one
    EXPECT_EQ(traceCount(run, "ShowCursor FALSE -1"), 1u);
    EXPECT_EQ(run.framesDrawn, 60u);
}

TEST(HotKeys, PressingEnterAgainWithAltHeldSwitchesBack) {
    const sim::Run run = scenario::run(scenario::frames(60), "5 LALT ENTER\n15 LALT\n25 LALT ENTER\n35\n");
    const auto lines = logLines(run.log);
    const std::size_t full = scenario::find(lines, "switching fullscreen mode");
    const std::size_t back = scenario::find(lines, "switching windowed mode", full);
    ASSERT_LT(back, lines.size());
    EXPECT_EQ(lines[back + 1], "Ok: 1024x768@60Hz");
    EXPECT_EQ(traceCount(run, "ShowCursor TRUE 0"), 1u);
    // Back at the remembered windowed position with a 640x480 client area.
    EXPECT_EQ(traceCount(run, "shown \"test\" at 0,0 client 640x480"), 3u);  // windowed, full-screen, windowed
}

TEST(HotKeys, RightAltAndKeypadEnterSwitchToo) {
    const sim::Run run = scenario::run(scenario::frames(30), "5 RALT KP_ENTER\n10\n");
    EXPECT_EQ(count(logLines(run.log), "switching fullscreen mode"), 1u);
}

TEST(HotKeys, EnterWithoutAltDoesNotSwitch) {
    const sim::Run run = scenario::run(scenario::frames(30), "5 ENTER\n10\n");
    EXPECT_EQ(count(logLines(run.log), "switching fullscreen mode"), 0u);
}

TEST(HotKeys, AltF4ClosesTheGame) {
    const sim::Run run = scenario::run(scenario::frames(600), "20 LALT F4\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_LT(run.framesDrawn, 40u);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(traceCount(run, "DestroyWindow \"test\""), 1u);
}

TEST(HotKeys, FullScreenModeTheDisplayCannotTakeIsLogged) {
    const sim::Run run = scenario::run(scenario::frames(30), "5 LALT ENTER\n10\n", "0 fullscreen-mode-fail\n");
    const auto lines = logLines(run.log);
    const std::size_t full = scenario::find(lines, "switching fullscreen mode");
    ASSERT_LT(full + 3, lines.size());
    EXPECT_EQ(lines[full + 1].substr(0, 29), "runtime error #80004001 at 0x");
    EXPECT_EQ(lines[full + 2], " couldn't change display mode");
    EXPECT_EQ(lines[full + 3], "Ok: 1024x768@60Hz");
    EXPECT_EQ(run.framesDrawn, 30u);
}

TEST(HotKeys, FullScreenMovesDoNotChangeTheWindowedPosition) {
    // Entering full-screen mode moves the window to the screen's corner, and a move while
    // full-screen is not remembered; coming back the window returns to where it was dragged before.
    const sim::Run run = scenario::run(scenario::frames(60), "10 LALT ENTER\n15 LALT\n35 LALT ENTER\n40\n",
                                       "5 move 120,80\n25 move 300,200\n");
    EXPECT_EQ(traceCount(run, "moved by the user to 120,80"), 1u);
    EXPECT_EQ(traceCount(run, "moved by the user to 300,200"), 1u);
    EXPECT_EQ(traceCount(run, "SetWindowPos 120,80 640x480"), 1u);
    EXPECT_EQ(traceCount(run, "shown \"test\" at 120,80 client 640x480"), 1u);
}

}  // namespace
