// The Linux game's command line and where its picture goes in a scaled window or on a screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/command_line.h"
#include "platform/sdl/picture_fit.h"

namespace {

sdl::CommandLine parse(std::vector<std::string> arguments, bool fullGame = false) {
    const char* program = fullGame ? "gameapp-full" : "gameapp";
    std::vector<const char*> argv{program};
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    return sdl::parseCommandLine(static_cast<int>(argv.size()), argv.data(), program, fullGame);
}

using Action = sdl::CommandLine::Action;

TEST(CommandLine, RunsAtTheScaleAndInTheModeGiven) {
    struct Case {
        std::vector<std::string> arguments;
        int scale;
        bool fullScreen;
    };
    for (const Case& c : std::vector<Case>{{{}, 1, false},
                                           {{"--scale", "1"}, 1, false},
                                           {{"--scale", "2"}, 2, false},
                                           {{"--scale=3"}, 3, false},
                                           {{"--scale", "4"}, 4, false},
                                           {{"--fullscreen"}, 1, true},
                                           {{"--scale", "2", "--fullscreen"}, 2, true}}) {
        for (bool fullGame : {false, true}) {
            const sdl::CommandLine line = parse(c.arguments, fullGame);
            EXPECT_EQ(line.action, Action::run) << line.text;
            EXPECT_EQ(line.scale, c.scale);
            EXPECT_EQ(line.fullScreen, c.fullScreen) << c.arguments.size();
        }
    }
}

TEST(CommandLine, RefusesWhatItDoesNotKnowWithTheUsage) {
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"--scale", "0"}, {"--scale", "5"}, {"--scale", "two"}, {"--scale"}, {"--bogus"}, {"level"}, {"-x"}}) {
        const sdl::CommandLine line = parse(arguments);
        EXPECT_EQ(line.action, Action::refuse) << arguments.front();
        EXPECT_EQ(line.text.rfind("gameapp: ", 0), 0u) << line.text;
        EXPECT_NE(line.text.find("Usage: gameapp"), std::string::npos) << line.text;
    }
}

TEST(CommandLine, HelpListsTheOptionsAndKeysVersionIsOneLine) {
    const sdl::CommandLine help = parse({"--help"});
    EXPECT_EQ(help.action, Action::help);
    for (const char* part : {"--scale", "--fullscreen", "--version", "Alt+Enter", "Alt+F4", "Escape"}) {
        EXPECT_NE(help.text.find(part), std::string::npos) << part;
    }
    EXPECT_EQ(parse({"-h"}).action, Action::help);
    const sdl::CommandLine version = parse({"--version"});
    EXPECT_EQ(version.action, Action::version);
    EXPECT_EQ(version.text.rfind("gameapp ", 0), 0u);
    EXPECT_EQ(version.text.find('\n'), version.text.size() - 1);
}

TEST(CommandLine, OnlyTheFullGameTakesALevelsFile) {
    const sdl::CommandLine full = parse({"--levels", "my levels.txt", "--scale", "2"}, true);
    EXPECT_EQ(full.action, Action::run) << full.text;
    EXPECT_EQ(full.levelsPath, "my levels.txt");
    EXPECT_EQ(full.scale, 2);
    EXPECT_TRUE(parse({}, true).levelsPath.empty());
    EXPECT_NE(parse({"--help"}, true).text.find("--levels"), std::string::npos);
    EXPECT_EQ(parse({"--help"}).text.find("--levels"), std::string::npos);
    struct Case {
        std::vector<std::string> arguments;
        bool fullGame;
        std::string reason;
    };
    for (const Case& c : std::vector<Case>{{{"--levels", "levels.txt"}, false, "gameapp: The following argument"},
                                           {{"--levels"}, true, "gameapp-full: --levels: "},
                                           {{"--levels", ""}, true, "gameapp-full: --levels: expected a file name"}}) {
        const sdl::CommandLine line = parse(c.arguments, c.fullGame);
        EXPECT_EQ(line.action, Action::refuse) << c.reason;
        EXPECT_EQ(line.text.rfind(c.reason, 0), 0u) << line.text;
    }
}

TEST(CommandLine, RefreshRateForEveryBuildReplayFilesForTheFullGame) {
    EXPECT_EQ(parse({}).refreshRate, 0u);
    EXPECT_EQ(parse({"--refresh", "75"}).refreshRate, 75u);
    const sdl::CommandLine full = parse(
        {"--refresh", "1000", "--start-level", "25", "--record", "g.replay", "--state", "s.txt", "--levels", "l.txt"},
        true);
    ASSERT_EQ(full.action, Action::run) << full.text;
    EXPECT_EQ(full.refreshRate, 1000u);
    EXPECT_EQ(full.startLevel, 25u);
    EXPECT_EQ(full.recordPath, "g.replay");
    EXPECT_EQ(full.statePath, "s.txt");
    const sdl::CommandLine replay = parse({"--replay", "g.replay", "--state", "s.txt", "--scale", "2"}, true);
    ASSERT_EQ(replay.action, Action::run) << replay.text;
    EXPECT_EQ(replay.replayPath, "g.replay");
    struct Case {
        std::vector<std::string> arguments;
        bool fullGame;
        std::string reason;
    };
    for (const Case& c : std::vector<Case>{
             {{"--refresh", "0"}, false, "gameapp: --refresh: Value 0 not in range"},
             {{"--refresh", "1001"}, true, "gameapp-full: --refresh: Value 1001 not in range"},
             {{"--record", "g.replay"}, false, "gameapp: The following argument"},
             {{"--start-level", "0"}, true, "gameapp-full: --start-level: Value 0 not in range"},
             {{"--record", ""}, true, "gameapp-full: --record: expected a file name"},
             {{"--replay", ""}, true, "gameapp-full: --replay: expected a file name"},
             {{"--state", ""}, true, "gameapp-full: --state: expected a file name"},
             {{"--replay", "g.replay", "--levels", "l.txt"}, true, "gameapp-full: --replay takes the levels"},
             {{"--replay", "g.replay", "--start-level", "2"}, true, "gameapp-full: --replay takes the levels"},
             {{"--replay", "g.replay", "--refresh", "60"}, true, "gameapp-full: --replay takes the levels"},
             {{"--replay", "g.replay", "--record", "h.replay"}, true, "gameapp-full: --replay takes the levels"}}) {
        const sdl::CommandLine line = parse(c.arguments, c.fullGame);
        EXPECT_EQ(line.action, Action::refuse) << c.reason;
        EXPECT_EQ(line.text.rfind(c.reason, 0), 0u) << line.text;
    }
}

TEST(CommandLine, TheFullBuildNamesItselfAndListsItsOwnKeys) {
    const sdl::CommandLine help = parse({"--help"}, true);
    EXPECT_EQ(help.action, Action::help);
    EXPECT_NE(help.text.find("Usage: gameapp-full"), std::string::npos) << help.text;
    for (const char* part : {"--scale", "crystal", "Ctrl+Left", "keypad 4 6 8 2", "Down drops from a bar", "pause",
                             "give up", "RECORDS", "1 to 0", "Alt+Enter", "Alt+F4", "Escape"}) {
        EXPECT_NE(help.text.find(part), std::string::npos) << part;
    }
    // The level screen's stepping belongs to the other builds.
    EXPECT_EQ(help.text.find("steps to the next level"), std::string::npos);
    EXPECT_NE(parse({"--help"}).text.find("steps to the next level"), std::string::npos);
    EXPECT_EQ(parse({"--help"}).text.find("give up"), std::string::npos);
    EXPECT_EQ(parse({"--version"}, true).text.rfind("gameapp-full ", 0), 0u);
    const sdl::CommandLine refused = parse({"--bogus"}, true);
    EXPECT_EQ(refused.action, Action::refuse);
    EXPECT_EQ(refused.text.rfind("gameapp-full: ", 0), 0u) << refused.text;
}

TEST(PictureFit, WholeFactorsCentredAndShrinkingBelowThePicture) {
    struct Case {
        int outputWidth, outputHeight;
        sdl::PictureRect expected;
    };
    for (const Case& c : std::vector<Case>{
             {640, 480, {0, 0, 640, 480}},      // the plain window
             {1280, 960, {0, 0, 1280, 960}},    // --scale 2
             {2560, 1920, {0, 0, 2560, 1920}},  // --scale 4
             {1280, 1024, {0, 32, 1280, 960}},  // full screen on a 1280x1024 desktop
             {1920, 1080, {320, 60, 1280, 960}},
             {1279, 959, {319, 239, 640, 480}},  // just short of twice: once, centred
             {320, 480, {0, 120, 320, 240}},     // smaller than the picture: shrunk, shape kept
         }) {
        EXPECT_EQ(sdl::fitPicture(c.outputWidth, c.outputHeight, 640, 480), c.expected)
            << c.outputWidth << "x" << c.outputHeight;
    }
    EXPECT_EQ(sdl::fitPicture(640, 480, 0, 0), sdl::PictureRect{});
}

// The full game's --config, and whether --scale was given, which decides if the settings file's
// scale applies.
TEST(ConfigOption, OnlyTheFullGameTakesASettingsFile) {
    const sdl::CommandLine full = parse({"--config", "my.conf", "--scale", "2"}, true);
    ASSERT_EQ(full.action, Action::run) << full.text;
    EXPECT_EQ(full.configPath, "my.conf");
    EXPECT_TRUE(full.scaleGiven);
    const sdl::CommandLine plain = parse({}, true);
    EXPECT_TRUE(plain.configPath.empty());
    EXPECT_FALSE(plain.scaleGiven);
    const std::string help = parse({"--help"}, true).text;
    for (const char* part : {"--config FILE", "A gamepad", "gameapp.conf"}) {
        EXPECT_NE(help.find(part), std::string::npos) << part;
    }

    const sdl::CommandLine empty = parse({"--config", ""}, true);
    EXPECT_EQ(empty.action, Action::refuse);
    EXPECT_EQ(empty.text.rfind("gameapp-full: --config: expected a file name", 0), 0u) << empty.text;
    const sdl::CommandLine standard = parse({"--config", "my.conf"}, false);
    EXPECT_EQ(standard.action, Action::refuse);
    EXPECT_EQ(standard.text.find("--config FILE"), std::string::npos);
    EXPECT_EQ(standard.text.find("A gamepad"), std::string::npos);
}

}  // namespace
