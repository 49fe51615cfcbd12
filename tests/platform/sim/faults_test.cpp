// Every failure path of the display, keyboard and frame loop, injected as a fault: the exact log
// lines, and the game going on after them.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "core/layers.h"
#include "tests/platform/sim/scenario.h"

namespace {

struct FaultCase {
    const char* name;
    const char* faults;
    const char* keys;
    // Log lines expected in this order; "#CODE message" stands for a runtime-error line pair.
    std::vector<std::string> lines;
    bool drawsFrames;
};

// Expands "#80004001 message" into the two lines of a runtime error; anything else stays.
bool matches(const std::vector<std::string>& log, std::size_t& at, const std::string& expected) {
    if (expected.empty() || expected[0] != '#') {
        at = scenario::find(log, expected, at);
        return at++ < log.size();
    }
    const std::string code = expected.substr(1, expected.find(' ') - 1);
    const std::string message =
        std::string(" ").append(expected.substr(expected.find(' ') + 1));  // "x" + text: a false -Wrestrict at -O3
    const std::regex head("runtime error #" + code + " at 0x[0-9a-f]{8}:");
    for (; at + 1 < log.size(); ++at) {
        if (std::regex_match(log[at], head) && log[at + 1] == message) {
            at += 2;
            return true;
        }
    }
    return false;
}

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

class Faults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(Faults, LogsTheFailureAndGoesOn) {
    const FaultCase& c = GetParam();
    const sim::Run run = scenario::run(scenario::frames(60), c.keys, c.faults);
    const std::vector<std::string> log = scenario::logLines(run.log);
    std::size_t at = 0;
    for (const std::string& expected : c.lines) {
        EXPECT_TRUE(matches(log, at, expected)) << "expected \"" << expected << "\" in order in:\n" << run.log;
    }
    EXPECT_EQ(run.exitCode, 0);
    if (c.drawsFrames) {
        EXPECT_EQ(run.framesDrawn, 60u);
        EXPECT_FALSE(run.timedOut);
    } else {
        EXPECT_EQ(run.framesDrawn, 0u);
        EXPECT_TRUE(run.timedOut);  // nothing to draw, and the game ran until it was closed
    }
}

const FaultCase kCases[] = {
    {"NoDirectDraw",
     "0 no-ddraw",
     "",
     {"initializing DirectDraw...", "#0 DirectX 7 or later not installed", "switching windowed mode",
      "main window created"},
     false},
    {"DirectDrawCreateFails",
     "0 ddraw-create-fail",
     "",
     {"initializing DirectDraw...", "#88760233 couldn't initialize DirectDraw", "switching windowed mode",
      "main window created"},
     false},
    {"NoDirectInput",
     "0 no-dinput",
     "",
     {"initializing DirectInput...", "#0 DirectX 7 or later not installed", "initializing DirectDraw..."},
     true},
    {"DirectInputCreateFails",
     "0 dinput-create-fail",
     "",
     {"initializing DirectInput...", "#8007047e couldn't initialize DirectInput", "initializing DirectDraw..."},
     true},
    {"KeyboardCreateFails",
     "0 keyboard-create-fail",
     "",
     {"initializing DirectInput...", "#80040154 couldn't initialize the keyboard", "initializing DirectDraw..."},
     true},
    {"KeyboardFormatFails",
     "0 keyboard-format-fail",
     "",
     {"initializing DirectInput...", "#80070057 couldn't initialize the keyboard", "initializing DirectDraw..."},
     true},
    {"KeyboardCooperationFails",
     "0 keyboard-coop-fail",
     "",
     {"initializing DirectInput...", "#80070057 couldn't set proper cooperative level", "initializing DirectDraw..."},
     true},
    {"DisplayCooperationFails",
     "0 display-coop-fail",
     "",
     {"switching windowed mode", "#88760245 couldn't set proper cooperative level", "Ok: 1024x768@60Hz"},
     true},
    {"PrimaryFails",
     "0 primary-fail",
     "",
     {"switching windowed mode", "#88760234 couldn't create primary surface", "Ok: 1024x768@60Hz"},
     false},
    {"BackBufferFails",
     "0 backbuffer-fail",
     "",
     {"#8007000e couldn't create backbuffer surface", "#8007000e couldn't create backbuffer surface",
      "Ok: 1024x768@60Hz"},
     false},
    {"PageLockFails",
     "0 pagelock-fail",
     "",
     {"#88760280 couldn't lock backbuffer's pages", "#88760280 couldn't lock backbuffer's pages", "Ok: 1024x768@60Hz"},
     true},
    {"ClipperFails",
     "0 clipper-fail",
     "",
     {"switching windowed mode", "#8007000e couldn't create clipper", "Ok: 1024x768@60Hz"},
     true},
    {"SoundWorks", "", "", {"initializing DirectSound...", "Ok."}, true},
    {"NoDirectSound", "0 no-dsound", "", {"initializing DirectSound...", "#0 DirectX 7 or later not installed"}, true},
    {"DirectSoundCreateFails",
     "0 dsound-create-fail",
     "",
     {"initializing DirectSound...", "#88780078 couldn't initialize DirectSound"},
     true},
    {"DirectSoundCooperationFails",
     "0 dsound-coop-fail",
     "",
     {"initializing DirectSound...", "#80070057 couldn't set proper cooperative level"},
     true},
    {"SoundBufferFails",
     "0 sound-buffer-fail",
     "",
     {"initializing DirectSound...", "#8007000e couldn't create sound buffer"},
     true},
    {"SoundLockFails", "10 sound-lock-fail 3", "", {"initializing DirectSound...", "Ok."}, true},
    {"SoundLost", "10 sound-lost 2", "", {"initializing DirectSound...", "Ok."}, true},
    {"LockFails",
     "10 lock-fail 3",
     "",
     {"main window created", "#887601ae couldn't lock backbuffer surface", "#887601ae couldn't lock backbuffer surface",
      "#887601ae couldn't lock backbuffer surface"},
     true},
    {"WrongModeRebuildsTheDisplay",
     "10 wrong-mode",
     "",
     {"Ok: 1024x768@60Hz", "initializing DirectDraw...", "switching windowed mode", "Ok: 1024x768@60Hz"},
     true},
    {"DesktopChangeRebuildsWithTheNewMode",
     "10 desktop 800x600x32@75",
     "",
     {"Ok: 1024x768@60Hz", "initializing DirectDraw...", "switching windowed mode", "Ok: 800x600@75Hz"},
     true},
    {"UnusableDisplaySkipsPasses", "10 unusable 5", "", {"main window created"}, true},
    {"SurfaceLost", "10 surface-lost", "", {"main window created"}, true},
    {"BlitFails", "10 blit-fail 4", "", {"main window created"}, true},
    {"PollFails", "10 poll-fail 3", "", {"main window created"}, true},
    {"Hidden", "10 hidden 6", "", {"main window created"}, true},
    {"Minimized", "10 minimize 5", "", {"main window created"}, true},
    {"FocusLoss", "10 focus-loss 5", "", {"main window created"}, true},
};

INSTANTIATE_TEST_SUITE_P(Each, Faults, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

std::size_t traceCount(const sim::Run& run, const std::string& line) {
    return static_cast<std::size_t>(std::count(run.trace.begin(), run.trace.end(), line));
}

TEST(FaultEffects, FailedSoundSetUpRunsSilentWithoutASoundThread) {
    const sim::Run run = scenario::run(scenario::frames(60), "", "0 sound-buffer-fail\n");
    EXPECT_TRUE(run.audio.empty());
    EXPECT_EQ(traceCount(run, "SetThreadPriority 1 15"), 0u);
    // What the failed set-up made is released at shut-down.
    EXPECT_EQ(traceCount(run, "Release DirectSound"), 1u);
    EXPECT_EQ(run.framesDrawn, 60u);
}

TEST(FaultEffects, LostSoundBufferPlaysOnAfterItsRestore) {
    const sim::Run run = scenario::run(scenario::frames(120), "", "30 sound-lost 2\n");
    EXPECT_EQ(traceCount(run, "sound buffer lost"), 1u);
    EXPECT_GE(traceCount(run, "Play"), 2u);  // started again after the restore
    // About two seconds of the run were heard, minus what the lost buffer missed.
    EXPECT_GT(run.audio.size(), 176400u);
}

TEST(FaultEffects, LockFailureStillAdvancesTheClock) {
    scenario::run(scenario::frames(20), "", "5 lock-fail 3\n");
    EXPECT_EQ(coreState().frameClock, 23u * 65536u);  // three passes presented and advanced without drawing
}

TEST(FaultEffects, UnusableDisplayStandsStill) {
    const sim::Run run = scenario::run(scenario::frames(20), "", "5 unusable 7\n");
    EXPECT_EQ(coreState().frameClock, 20u * 65536u);
    EXPECT_EQ(run.presents, 20u);
}

TEST(FaultEffects, BlitFailureShowsTheNotice) {
    const sim::Run run = scenario::run(scenario::frames(20), "", "5 blit-fail 3\n");
    ASSERT_EQ(run.notices.size(), 3u);
    const sim::NoticeRecord& notice = run.notices[0];
    EXPECT_EQ(notice.text, "Only 32 BPP windowed mode is supported. Press Alt+Enter to switch to full-screen mode.");
    EXPECT_EQ(notice.x, 32);
    EXPECT_EQ(notice.y, 160);
    EXPECT_EQ(notice.background, 0x00FFFFFFu);
    EXPECT_EQ(notice.foreground, 0x0000007Fu);
    EXPECT_EQ(notice.fillWidth, 640);
    EXPECT_EQ(notice.fillHeight, 480);
    EXPECT_EQ(coreState().frameClock, 20u * 65536u);  // the clock stood still while the notice showed
}

TEST(FaultEffects, SixteenBitDesktopShowsTheNoticeUntilFullScreen) {
    sim::Options options = scenario::frames(20);
    options.desktop.bitsPerPixel = 16;
    const sim::Run run = scenario::run(options, "0 LALT ENTER\n");
    EXPECT_GT(run.notices.size(), 0u);
    EXPECT_EQ(run.framesDrawn, 20u);  // drawn once full-screen
    EXPECT_EQ(scenario::count(scenario::logLines(run.log), "Ok: 640x480@60Hz"), 1u);
}

TEST(FaultEffects, SurfaceLostRestoresTheSurfaces) {
    const sim::Run run = scenario::run(scenario::frames(20), "", "5 surface-lost\n");
    EXPECT_EQ(traceCount(run, "RestoreAllSurfaces"), 1u);
}

TEST(FaultEffects, MinimizingUnlocksAndRestoringLocksTheBackBuffersOnce) {
    const sim::Run run = scenario::run(scenario::frames(30), "", "10 minimize 5\n");
    EXPECT_EQ(traceCount(run, "minimize"), 1u);
    EXPECT_EQ(traceCount(run, "restore"), 1u);
    EXPECT_EQ(traceCount(run, "PageUnlock"), 2u);
    EXPECT_EQ(traceCount(run, "PageLock"), 4u);  // two at creation, two at the restore
    EXPECT_EQ(run.framesDrawn, 30u);
}

TEST(FaultEffects, FocusLossKeepsThePagesLockedAndHidesNoCursorWhenWindowed) {
    const sim::Run run = scenario::run(scenario::frames(30), "", "10 focus-loss 5\n");
    EXPECT_EQ(traceCount(run, "focus lost"), 1u);
    EXPECT_EQ(traceCount(run, "focus regained"), 1u);
    EXPECT_EQ(traceCount(run, "PageUnlock"), 0u);
    EXPECT_EQ(std::count_if(run.trace.begin(), run.trace.end(),
                            [](const std::string& l) { return l.rfind("ShowCursor", 0) == 0; }),
              0);
}

TEST(FaultEffects, FullScreenFocusLossShowsTheCursorAndHidesItAgain) {
    const sim::Run run = scenario::run(scenario::frames(40), "3 LALT ENTER\n5\n", "15 focus-loss 5\n");
    EXPECT_EQ(traceCount(run, "ShowCursor FALSE -1"), 2u);  // entering full-screen, coming back
    EXPECT_EQ(traceCount(run, "ShowCursor TRUE 0"), 1u);    // while another window was in front
}

TEST(FaultEffects, KeysAreNotReadWhileTheFocusIsAway) {
    // Alt+Enter pressed while the window is not in front does nothing.
    const sim::Run run = scenario::run(scenario::frames(40), "12 LALT ENTER\n14\n", "10 focus-loss 8\n");
    EXPECT_EQ(scenario::count(scenario::logLines(run.log), "switching fullscreen mode"), 0u);
}

// One back buffer missing, at start-up or after a mode switch: the game goes on with the other,
// drawing and showing it every other pass.
TEST(FaultEffects, OneMissingBackBufferDoesNotStopTheGame) {
    const struct {
        const char* faults;
        const char* keys;
        const char* switchLine;
    } cases[] = {
        {"0 backbuffer-fail 1\n", "", nullptr},
        {"20 backbuffer-fail 1\n", "30 LALT ENTER\n32\n", "switching fullscreen mode"},
    };
    for (const auto& c : cases) {
        const sim::Run run = scenario::run(scenario::frames(60), c.keys, c.faults);
        const std::vector<std::string> log = scenario::logLines(run.log);
        EXPECT_EQ(run.exitCode, 0) << c.faults;
        EXPECT_FALSE(run.timedOut) << c.faults;
        EXPECT_EQ(run.framesDrawn, 60u) << c.faults;
        EXPECT_EQ(scenario::count(log, " couldn't create backbuffer surface"), 1u) << run.log;
        if (c.switchLine != nullptr) {
            EXPECT_LT(scenario::find(log, c.switchLine), scenario::find(log, " couldn't create backbuffer surface"))
                << run.log;
        }
        EXPECT_EQ(run.log.find("couldn't lock backbuffer surface"), std::string::npos);
    }
}

TEST(FaultEffects, FullScreenWrongModeDoesNothing) {
    const sim::Run run = scenario::run(scenario::frames(30), "3 LALT ENTER\n5\n", "15 wrong-mode\n");
    EXPECT_EQ(scenario::count(scenario::logLines(run.log), "initializing DirectDraw..."), 1u);
    EXPECT_EQ(run.framesDrawn, 30u);
}

}  // namespace
