// The full game's --config, and whether --scale was given, which decides if the settings file's
// scale applies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/command_line.h"

namespace {

sdl::CommandLine parseArguments(std::vector<std::string> arguments, bool fullGame) {
    const char* program = fullGame ? "gameapp-full" : "gameapp";
    std::vector<const char*> argv{program};
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    return sdl::parseCommandLine(static_cast<int>(argv.size()), argv.data(), program, fullGame);
}

using Action = sdl::CommandLine::Action;

TEST(ConfigOption, OnlyTheFullGameTakesASettingsFile) {
    const sdl::CommandLine full = parseArguments({"--config", "my.conf", "--scale", "2"}, true);
    ASSERT_EQ(full.action, Action::run) << full.text;
    EXPECT_EQ(full.configPath, "my.conf");
    EXPECT_TRUE(full.scaleGiven);
    const sdl::CommandLine plain = parseArguments({}, true);
    EXPECT_TRUE(plain.configPath.empty());
    EXPECT_FALSE(plain.scaleGiven);
    const std::string help = parseArguments({"--help"}, true).text;
    for (const char* part : {"--config FILE", "A gamepad", "gameapp.conf"}) {
        EXPECT_NE(help.find(part), std::string::npos) << part;
    }

    const sdl::CommandLine empty = parseArguments({"--config", ""}, true);
    EXPECT_EQ(empty.action, Action::refuse);
    EXPECT_EQ(empty.text.rfind("gameapp-full: --config: expected a file name", 0), 0u) << empty.text;
    const sdl::CommandLine standard = parseArguments({"--config", "my.conf"}, false);
    EXPECT_EQ(standard.action, Action::refuse);
    EXPECT_EQ(standard.text.find("--config FILE"), std::string::npos);
    EXPECT_EQ(standard.text.find("A gamepad"), std::string::npos);
}

}  // namespace
