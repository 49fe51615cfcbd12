// gameapp.conf: every setting read, bad lines named and skipped, the default file written on the
// first run, a file that cannot be read, and the command line over the file.
#include "tools/settings/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace {

std::string readWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SettingsFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ =
            std::filesystem::temp_directory_path() / ("settings-test-" + std::to_string(getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(folder_);
    }
    std::filesystem::path folder_;
};

TEST(SettingsParse, EverySettingIsRead) {
    const SettingsRead read = parseSettings(
        "# a comment\n"
        "\n"
        "left = a\n"
        "  RIGHT=D   # spaces, case and a comment after the value\n"
        "up = W\n"
        "down = s\n"
        "dig_left = Q\n"
        "dig_right = E\n"
        "pause = P\n"
        "give_up = none\n"
        "pad_dig_left = leftshoulder\n"
        "pad_dig_right = RightShoulder\n"
        "pad_pause = a\n"
        "pad_back = none\n"
        "pad_give_up = guide\n"
        "scale = 3\r\n"
        "fullscreen = yes\n"
        "sound_effects = off",
        "gameapp.conf");
    EXPECT_TRUE(read.problems.empty()) << read.problems.front();
    GameSettings expected;
    expected.keys = {keyCode("A"), keyCode("D"), keyCode("W"), keyCode("S"),
                     keyCode("Q"), keyCode("E"), keyCode("P"), 0};
    expected.pad = {9, 10, 0, -1, 5};
    expected.scale = 3;
    expected.fullScreen = true;
    expected.soundEffects = false;
    EXPECT_EQ(read.settings, expected);
}

TEST(SettingsParse, BadLinesAreNamedAndSkippedAndTheRestApplies) {
    const SettingsRead read = parseSettings(
        "left = A\n"
        "right = NOSUCHKEY\n"
        "colour = blue\n"
        "scale = 5\n"
        "scale = 02\n"
        "just some words\n"
        "fullscreen = maybe\n"
        "pad_pause = z\n"
        "up = W\n",
        "/home/p/gameapp.conf");
    const std::vector<std::string> expected = {
        "/home/p/gameapp.conf:2: 'NOSUCHKEY' is no key name (LEFT, A, SPACE, KP_4, ... or none); the line is skipped",
        "/home/p/gameapp.conf:3: unknown setting 'colour'; the line is skipped",
        "/home/p/gameapp.conf:4: the scale is 1, 2, 3 or 4, not '5'; the line is skipped",
        "/home/p/gameapp.conf:5: the scale is 1, 2, 3 or 4, not '02'; the line is skipped",
        "/home/p/gameapp.conf:6: expected 'name = value'; the line is skipped",
        "/home/p/gameapp.conf:7: fullscreen is yes or no, not 'maybe'; the line is skipped",
        "/home/p/gameapp.conf:8: 'z' is no gamepad button (a, b, x, y, back, guide, start, leftstick, rightstick, "
        "leftshoulder, rightshoulder or none); the line is skipped",
    };
    EXPECT_EQ(read.problems, expected);
    GameSettings applied;
    applied.keys.left = keyCode("A");
    applied.keys.up = keyCode("W");
    EXPECT_EQ(read.settings, applied);
}

TEST(SettingsParse, TheDefaultTextReadsAsTheDefaults) {
    const SettingsRead read = parseSettings(defaultSettingsText(), "gameapp.conf");
    EXPECT_TRUE(read.problems.empty());
    EXPECT_EQ(read.settings, GameSettings{});
}

TEST_F(SettingsFolder, TheDefaultFileIsWrittenOnTheFirstRunOnly) {
    const std::filesystem::path path = folder_ / "config" / "gameapp" / "gameapp.conf";
    const SettingsRead first = readSettingsFile(path, true);
    EXPECT_TRUE(first.written);
    EXPECT_TRUE(first.problems.empty());
    EXPECT_EQ(first.settings, GameSettings{});
    EXPECT_EQ(readWhole(path), defaultSettingsText());
    // Only the file itself is left in the folder: the temporary file was renamed into place.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()), {}), 1);

    std::ofstream(path) << "scale = 2\n";
    const SettingsRead second = readSettingsFile(path, true);
    EXPECT_FALSE(second.written);
    EXPECT_EQ(second.settings.scale, 2);
    EXPECT_EQ(readWhole(path), "scale = 2\n");

    const std::filesystem::path elsewhere = folder_ / "not-written.conf";
    EXPECT_FALSE(readSettingsFile(elsewhere, false).written);
    EXPECT_FALSE(std::filesystem::exists(elsewhere));
}

TEST_F(SettingsFolder, AFileThatCannotBeReadGivesTheDefaults) {
    std::filesystem::create_directories(folder_ / "a-folder");
    const SettingsRead folder = readSettingsFile(folder_ / "a-folder", true);
    EXPECT_EQ(folder.settings, GameSettings{});
    ASSERT_EQ(folder.problems.size(), 1u);
    EXPECT_EQ(folder.problems[0],
              (folder_ / "a-folder").string() + ": not a file that can be read; the default settings apply");

    const std::filesystem::path large = folder_ / "large.conf";
    std::ofstream(large) << "scale = 2\n" << std::string(70 * 1024, '#') << "\n";
    const SettingsRead tooLarge = readSettingsFile(large, true);
    EXPECT_EQ(tooLarge.settings, GameSettings{});
    ASSERT_EQ(tooLarge.problems.size(), 1u);
    EXPECT_EQ(tooLarge.problems[0], large.string() + ": larger than 64 KiB; the default settings apply");

    const std::filesystem::path fifo = folder_ / "fifo.conf";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const SettingsRead notAFile = readSettingsFile(fifo, true);
    EXPECT_EQ(notAFile.settings, GameSettings{});
    EXPECT_EQ(notAFile.problems,
              std::vector<std::string>{fifo.string() + ": not a file that can be read; the default settings apply"});

    // Its folder cannot be made (a file is in the way): the defaults apply, the failure is named.
    std::ofstream(folder_ / "plain") << "x";
    const std::filesystem::path blocked = folder_ / "plain" / "gameapp.conf";
    const SettingsRead unwritable = readSettingsFile(blocked, true);
    EXPECT_FALSE(unwritable.written);
    EXPECT_EQ(unwritable.settings, GameSettings{});
    ASSERT_EQ(unwritable.problems.size(), 1u);
    EXPECT_EQ(unwritable.problems[0].rfind(blocked.string() + ": the default settings cannot be written (", 0), 0u)
        << unwritable.problems[0];
}

TEST_F(SettingsFolder, WithoutTheRightsTheDefaultsApply) {
    // A folder that cannot be written to: the defaults apply and the failure is named once.
    const std::filesystem::path locked = folder_ / "locked";
    std::filesystem::create_directories(locked);
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (access(locked.c_str(), W_OK) == 0) {
        GTEST_SKIP() << "running with the rights to write anywhere";
    }
    const SettingsRead unwritable = readSettingsFile(locked / "gameapp.conf", true);
    EXPECT_FALSE(unwritable.written);
    EXPECT_EQ(unwritable.settings, GameSettings{});
    ASSERT_EQ(unwritable.problems.size(), 1u);
    EXPECT_EQ(unwritable.problems[0].rfind(
                  (locked / "gameapp.conf").string() + ": the default settings cannot be written (", 0),
              0u)
        << unwritable.problems[0];
    EXPECT_TRUE(std::filesystem::is_empty(locked));

    const std::filesystem::path secret = folder_ / "secret.conf";
    std::ofstream(secret) << "scale = 2\n";
    std::filesystem::permissions(secret, std::filesystem::perms::none);
    const SettingsRead unreadable = readSettingsFile(secret, true);
    EXPECT_EQ(unreadable.settings, GameSettings{});
    ASSERT_EQ(unreadable.problems.size(), 1u);
    EXPECT_EQ(unreadable.problems[0],
              secret.string() + ": cannot be read (Permission denied); the default settings apply");
}

TEST(SettingsCommandLine, TheCommandLineWinsOverTheFile) {
    GameSettings file;
    file.scale = 3;
    file.fullScreen = true;
    EXPECT_EQ(withCommandLine(file, std::nullopt, false), file);
    EXPECT_EQ(withCommandLine(file, 1, false).scale, 1);
    GameSettings windowed;
    windowed.scale = 2;
    const GameSettings switched = withCommandLine(windowed, std::nullopt, true);
    EXPECT_EQ(switched.scale, 2);
    EXPECT_TRUE(switched.fullScreen);
}

TEST(SettingsPath, FollowsTheConfigFolderAndHome) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    const std::string savedConfig = config != nullptr ? config : "";
    const std::string savedHome = home != nullptr ? home : "";
    setenv("XDG_CONFIG_HOME", "/c", 1);
    setenv("HOME", "/h", 1);
    EXPECT_EQ(defaultSettingsPath(), std::filesystem::path("/c/gameapp/gameapp.conf"));
    setenv("XDG_CONFIG_HOME", "", 1);
    EXPECT_EQ(defaultSettingsPath(), std::filesystem::path("/h/.config/gameapp/gameapp.conf"));
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("HOME");
    EXPECT_TRUE(defaultSettingsPath().empty());
    if (config != nullptr) {
        setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    }
    if (home != nullptr) {
        setenv("HOME", savedHome.c_str(), 1);
    }
}

}  // namespace
