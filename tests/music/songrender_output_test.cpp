// Tests of songrender's outputs: files written whole or refused (nothing half-written, no output
// that is its own input, song files that are not regular files or too large refused), and the WAV
// on standard output, byte for byte the file.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/music/songrender_fixture.h"

namespace {

namespace fs = std::filesystem;
using music_test::readFile;
using music_test::SongRender;

TEST_F(SongRender, SongFilesThatAreNotRegularOrTooLargeAreRefused) {
    fs::create_directory(path("folder"));
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    std::string large = writeText("large.txt", std::string(1024 * 1024 + 1, '\n'));
    const std::vector<std::pair<std::string, std::string>> cases = {
        {path("folder"), ": not a regular file"},
        {path("fifo"), ": not a regular file"},
        {"/dev/zero", ": not a regular file"},
        {large, ": larger than a song file may be (1048576 bytes)"},
        {path("missing.bin"), ": cannot be read (No such file or directory)"},
    };
    for (const auto& [file, message] : cases) {
        EXPECT_EQ(run({"--file", file, "--tuning", "0", "-o", path("x.wav")}), 2) << file;
        EXPECT_EQ(err.str(), "songrender: " + file + message + "\n");
    }
    // Exactly the limit is still read (as a source of blank lines: it has no instrument).
    writeText("large.txt", std::string(1024 * 1024, '\n'));
    EXPECT_EQ(run({"--file", large, "--tuning", "0", "-o", path("x.wav")}), 2);
    EXPECT_EQ(err.str(), "songrender: " + large + ":1048576: the song has no instrument\n");
    EXPECT_FALSE(fs::exists(path("x.wav")));
}

TEST_F(SongRender, OutputsThatAreTheirOwnInputOrCannotBeOpenedAreRefusedBeforeTheRun) {
    fs::create_hard_link(minimal, path("linked.bin"));
    std::string dot = (fs::path(folder) / "." / "minimal.bin").string();
    const std::vector<std::vector<std::string>> cases = {
        {"--file", minimal, "--tuning", "0", "-o", minimal},
        {"--file", minimal, "--tuning", "0", "-o", dot},
        {"--file", minimal, "--tuning", "0", "-o", path("linked.bin")},
        {"--song", "8", "-o", path("same.out"), "--events", path("./same.out")},
        {"--file", minimal, "--tuning", "0", "-o", path("a.wav"), "--events", minimal},
        {"--song", "8", "-o", path("no/such/folder/a.wav")},
        {"--song", "8", "-o", path("a.wav"), "--events", path("no/such/folder/a.txt")},
        {"--song", "8", "-o", path("")},
    };
    std::string song = readFile(minimal);
    for (const auto& arguments : cases) {
        EXPECT_EQ(run(arguments), 2) << arguments[arguments.size() - 1];
        std::string message = err.str();
        EXPECT_EQ(message.rfind("songrender: ", 0), 0u) << message;
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    }
    EXPECT_EQ(readFile(minimal), song);
    EXPECT_FALSE(fs::exists(path("a.wav")));
    EXPECT_FALSE(fs::exists(path("a.wav.partial")));
    EXPECT_FALSE(fs::exists(path("same.out")));
}

TEST_F(SongRender, AFailedRenderLeavesNoFileAndKeepsTheOldOne) {
    // The song faults at its first row: the old outputs stay as they were.
    std::string faulting = writeText("fault.bin", std::string(60, '\0'));
    writeText("old.wav", "old");
    writeText("old.txt", "old events");
    EXPECT_EQ(run({"--file", faulting, "--tuning", "0", "--ticks", "100", "-o", path("old.wav"), "--events",
                   path("old.txt")}),
              2);
    EXPECT_EQ(readFile(path("old.wav")), "old");
    EXPECT_EQ(readFile(path("old.txt")), "old events");
    EXPECT_FALSE(fs::exists(path("old.wav.partial")));
    EXPECT_FALSE(fs::exists(path("old.txt.partial")));

    // A device that takes nothing.
    EXPECT_EQ(run({"--song", "8", "--ticks", "10", "-o", "/dev/full"}), 2);
    EXPECT_EQ(err.str(), "songrender: /dev/full: could not be written completely\n");

    // A full disk, as a file size limit: neither output nor partial file is left.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 100000;
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    int code = run({"--song", "8", "--ticks", "100", "-o", path("full.wav"), "--events", path("full.txt")});
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(code, 2);
    EXPECT_EQ(err.str(), "songrender: " + path("full.wav") + ": could not be written completely\n");
    for (const char* name : {"full.wav", "full.wav.partial", "full.txt", "full.txt.partial"}) {
        EXPECT_FALSE(fs::exists(path(name))) << name;
    }
}

TEST_F(SongRender, StandardOutputGetsTheBytesOfTheFile) {
    ASSERT_EQ(run({"--song", "8", "--ticks", "200", "-o", path("file.wav")}), 0) << err.str();
    std::string command = std::string(SONGRENDER_PROGRAM) + " --song 8 --ticks 200 -o - | cat > " + path("piped.wav");
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(fs::file_size(path("piped.wav")), 44u + 200u * 3528u);
    EXPECT_TRUE(readFile(path("piped.wav")) == readFile(path("file.wav")));
    EXPECT_FALSE(fs::exists(path("-")));
}

}  // namespace
