// Start-up and shut-down on the simulated machine: log lines, order of platform calls, threads.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/layers.h"
#include "core/music_request.h"
#include "screens/lookup_tables.h"
#include "tests/platform/sim/scenario.h"

namespace {

using scenario::find;
using scenario::logLines;

std::size_t traceIndex(const sim::Run& run, const std::string& line) {
    return static_cast<std::size_t>(std::find(run.trace.begin(), run.trace.end(), line) - run.trace.begin());
}

// The simulated thread number of the thread given the priority (2: frame, 15: sound).
std::string threadWithPriority(const sim::Run& run, int priority) {
    const std::string tail =
        std::string(" ").append(std::to_string(priority));  // "x" + text: a false -Wrestrict at -O3
    for (const std::string& line : run.trace) {
        if (line.rfind("SetThreadPriority ", 0) == 0 && line.size() > tail.size() &&
            line.compare(line.size() - tail.size(), tail.size(), tail) == 0) {
            return line.substr(18, line.size() - 18 - tail.size());
        }
    }
    return "?";
}

TEST(StartUp, LogsTheStartUpLinesInOrder) {
    const sim::Run run = scenario::run(scenario::frames(120));
    const std::vector<std::string> expected = {
        "event log created",           "CPU SimulatedCPU at 1000 MHz",
        "initializing DirectInput...", "Ok.",
        "initializing DirectDraw...",  "switching windowed mode",
        "Ok: 1024x768@60Hz",           "main window created",
        "initializing DirectSound...",
    };
    const std::vector<std::string> lines = logLines(run.log);
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(expected.size())),
              expected);
    EXPECT_EQ(run.log.substr(0, 20), "[ 0000000000 mcs ]  ");
    // The calibration sleeps 20 ms before the stamps start counting.
    EXPECT_NE(run.log.find("[ 0000020000 mcs ]  CPU SimulatedCPU at 1000 MHz\r\n"), std::string::npos);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.framesDrawn, 120u);
}

TEST(StartUp, CallsInTheirOrderAndShutDownInReverse) {
    const sim::Run run = scenario::run(scenario::frames(10));
    const auto at = [&](const std::string& line) { return traceIndex(run, line); };
    const std::string sound = threadWithPriority(run, 15);
    const std::string frame = threadWithPriority(run, 2);
    ASSERT_EQ(sound, "1");  // the sound thread starts before the frame thread
    ASSERT_EQ(frame, "2");
    ASSERT_LT(at("CreateWindowExA KP5$wnd \"test\""), run.trace.size());
    EXPECT_LT(at("SetUnhandledExceptionFilter"), at("CreateWindowExA KP5$wnd \"test log\""));
    EXPECT_LT(at("CreateWindowExA KP5$wnd \"test log\""), at("CreateWindowExA EDIT \"\""));
    EXPECT_LT(at("CreateWindowExA EDIT \"\""), at("CreateWindowExA KP5$wnd \"test\""));
    EXPECT_LT(at("CreateWindowExA KP5$wnd \"test\""), at("LoadLibraryA dinput"));
    EXPECT_LT(at("LoadLibraryA dinput"), at("LoadLibraryA ddraw"));
    EXPECT_LT(at("LoadLibraryA ddraw"), at("LoadLibraryA dsound"));
    EXPECT_LT(at("LoadLibraryA dsound"), at("SetThreadPriority 1 15"));
    EXPECT_LT(at("SetThreadPriority 1 15"), at("SetThreadPriority 0 1"));  // then the main thread
    EXPECT_LT(at("SetThreadPriority 0 1"), at("SetThreadPriority 2 2"));   // then the frame thread
    EXPECT_LT(at("SetThreadPriority 2 2"), at("message loop"));
    // Shut-down: the sound thread and its stream, then the frame thread, the display, the clipper,
    // DirectDraw and the keyboard.
    EXPECT_LT(at("message loop"), at("stopThread 1 ended"));
    EXPECT_LT(at("stopThread 1 ended"), at("Release sound buffer"));
    EXPECT_LT(at("Release sound buffer"), at("Release DirectSound"));
    EXPECT_LT(at("Release DirectSound"), at("stopThread 2 ended"));
    EXPECT_LT(at("stopThread 2 ended"), at("RestoreDisplayMode"));
    EXPECT_LT(at("RestoreDisplayMode"), at("Release clipper"));
    EXPECT_LT(at("Release clipper"), at("Release DirectDraw"));
    EXPECT_LT(at("Release DirectDraw"), at("Release keyboard"));
    EXPECT_LT(at("Release keyboard"), at("Release DirectInput"));
    // The class is registered again for the main window; that second registration fails.
    EXPECT_LT(at("CreateWindowExA KP5$wnd \"test log\""), at("RegisterClassExA KP5$wnd (already registered)"));
    EXPECT_LT(at("RegisterClassExA KP5$wnd (already registered)"), at("CreateWindowExA KP5$wnd \"test\""));
}

TEST(StartUp, WithoutSoundNoSoundThreadStartsOrStops) {
    const sim::Run run = scenario::run(scenario::frames(10), "", "0 no-dsound\n");
    EXPECT_EQ(threadWithPriority(run, 15), "?");
    EXPECT_EQ(threadWithPriority(run, 2), "1");
    EXPECT_EQ(std::count_if(run.trace.begin(), run.trace.end(),
                            [](const std::string& l) { return l.rfind("stopThread", 0) == 0; }),
              1);
    EXPECT_EQ(run.framesDrawn, 10u);
    EXPECT_TRUE(run.audio.empty());
}

TEST(StartUp, MainWindowClientAreaIs640x480) {
    const sim::Run run = scenario::run(scenario::frames(5));
    EXPECT_LT(traceIndex(run, "shown \"test\" at 0,0 client 640x480"), run.trace.size());
    EXPECT_LT(traceIndex(run, "shown \"test log\" at 24,24 client 474x455"), run.trace.size());
}

TEST(StartUp, FirstFrameBuildsTheTablesAndEntersTheMenu) {
    sim::Options options = scenario::frames(3);
    options.snapFrames = {1};
    const sim::Run run = scenario::run(options, "", "0 no-dsound\n");  // nobody takes the request
    EXPECT_EQ(screensState().tablesBuilt, 0xFFFFFFFFu);
    EXPECT_EQ(screensState().SineTable[512], 4294967295u);
    EXPECT_NE(coreState().LayerList[0], nullptr);
    EXPECT_EQ(coreState().musicRequest.load(), 8);  // the menu's song, never taken without a sound thread
    // Frame 1 is already drawn by the menu, with the clock at one increment.
    const std::vector<std::uint32_t>& frame = run.snapshots.at(1);
    EXPECT_TRUE(std::any_of(frame.begin(), frame.end(), [](std::uint32_t pixel) { return pixel != 0; }));
    EXPECT_EQ(coreState().frameClock, 3u * 65536u);
}

TEST(StartUp, NumberKeysRequestSongsAndTheLowestCodeWins) {
    const sim::Run run =
        scenario::run(scenario::frames(12), "5 1 5\n8\n", "0 no-dsound\n");  // keys 1 and 5 in one pass
    EXPECT_EQ(coreState().musicRequest.load(), 2);
    EXPECT_EQ(run.framesDrawn, 12u);
}

TEST(StartUp, ClosingTheLogWindowLeavesTheGameRunning) {
    const sim::Run run = scenario::run(scenario::frames(40), "", "10 close-log\n20 lock-fail\n");
    EXPECT_EQ(run.framesDrawn, 40u);
    EXPECT_EQ(run.exitCode, 0);
    // The lock failure after the close is lost with the log.
    EXPECT_EQ(run.log.find("couldn't lock backbuffer surface"), std::string::npos);
    EXPECT_LT(traceIndex(run, "DestroyWindow \"test log\""), run.trace.size());
}

TEST(StartUp, CrashOnTheFrameThreadRestoresTheDisplayBeforeTheBox) {
    const sim::Run run = scenario::run(scenario::frames(100), "3 LALT ENTER\n5\n", "30 crash\n");
    ASSERT_EQ(run.messageBoxes.size(), 1u);
    EXPECT_EQ(run.messageBoxes[0].caption, "test");
    EXPECT_EQ(run.messageBoxes[0].type, 0x10u);
    EXPECT_EQ(run.messageBoxes[0].text.substr(0, 42), "\nexecution failure #C0000005 at 0012FF40:\n");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_LT(run.framesDrawn, 100u);
    // The frame thread runs the report itself, so it is left running; the display is restored
    // (the game was full-screen) before the box.
    const std::size_t crash = traceIndex(run, "crash on the frame thread");
    const auto after = [&](const std::string& line) {
        return static_cast<std::size_t>(
            std::find(run.trace.begin() + static_cast<std::ptrdiff_t>(crash), run.trace.end(), line) -
            run.trace.begin());
    };
    EXPECT_LT(after("ShowWindow \"test\" 0"), after("stopThread 2 left running"));
    EXPECT_LT(after("stopThread 2 left running"), after("RestoreDisplayMode"));
    EXPECT_LT(after("RestoreDisplayMode"), after("stopThread 1 ended"));  // then the sound thread
    EXPECT_LT(after("stopThread 1 ended"), after("ShowCursor TRUE 0"));
    EXPECT_LT(after("ShowCursor TRUE 0"), after("MessageBox test"));
    EXPECT_LT(after("MessageBox test"), run.trace.size());
}

}  // namespace
