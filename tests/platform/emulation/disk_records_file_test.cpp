// The records file on disk: only regular files of bounded size are read or replaced, a link is
// written through, and games that end at the same time keep every record, also when one of them
// is killed while it holds the lock.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "app/records_store.h"
#include "fake_host.h"
#include "platform/emulation/disk_records_file.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

class DiskRecords : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("disk-records-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Everything in the folder but the lock file.
std::vector<std::string> folderNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".lock") {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(DiskRecords, OnlyARegularFileOfAtMost64KiBIsReadAndOnlyARegularFileIsReplaced) {
    writeFile(folder_ / "plain.txt", "100 1 ABC\n");
    writeFile(folder_ / "largest.txt", std::string(platform::kRecordsFileLimit, '#'));
    writeFile(folder_ / "large.txt", std::string(platform::kRecordsFileLimit + 1, '#'));
    fs::create_directory(folder_ / "folder.txt");
    ASSERT_EQ(::mkfifo((folder_ / "fifo.txt").c_str(), 0644), 0);
    const struct {
        fs::path path;
        platform::RecordsRead read;
        bool replaced;
    } cases[] = {
        {folder_ / "plain.txt", platform::RecordsRead::read, true},
        {folder_ / "missing.txt", platform::RecordsRead::missing, true},
        {folder_ / "largest.txt", platform::RecordsRead::read, true},
        {folder_ / "large.txt", platform::RecordsRead::tooLarge, true},
        {folder_ / "folder.txt", platform::RecordsRead::notAFile, false},
        {folder_ / "fifo.txt", platform::RecordsRead::notAFile, false},  // no wait for a writer
        {"/dev/null", platform::RecordsRead::notAFile, false},
        {"/dev/zero", platform::RecordsRead::notAFile, false},
    };
    for (const auto& c : cases) {
        emulation::DiskRecordsFile file(c.path);
        std::string text = "left over";
        EXPECT_EQ(file.read(text), c.read) << c.path;
        if (c.read == platform::RecordsRead::tooLarge) {
            EXPECT_EQ(text, "") << c.path;
        }
        if (c.path.parent_path() == folder_) {
            ASSERT_TRUE(file.writeTemporary("7 1 NEW\n")) << c.path;
            EXPECT_EQ(file.replaceWithTemporary(), c.replaced) << c.path;
            EXPECT_EQ(fs::is_regular_file(c.path), c.replaced) << c.path;
        }
    }
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // No temporary file is left behind, whether it was renamed or refused.
    EXPECT_EQ(folderNames(folder_), (std::vector<std::string>{"fifo.txt", "folder.txt", "large.txt", "largest.txt",
                                                              "missing.txt", "plain.txt"}));
}

TEST_F(DiskRecords, ALinkIsWrittenThroughAndKept) {
    fs::create_directory(folder_ / "real");
    writeFile(folder_ / "real" / "records.txt", "100 1 ABC\n");
    fs::create_symlink("real/records.txt", folder_ / "records.txt");
    emulation::DiskRecordsFile file(folder_ / "records.txt");
    std::string text;
    ASSERT_EQ(file.read(text), platform::RecordsRead::read);
    EXPECT_EQ(text, "100 1 ABC\n");
    ASSERT_TRUE(file.writeTemporary("200 2 NEW\n"));
    ASSERT_TRUE(file.replaceWithTemporary());
    EXPECT_TRUE(fs::is_symlink(folder_ / "records.txt"));
    EXPECT_EQ(readFile(folder_ / "real" / "records.txt"), "200 2 NEW\n");
    ASSERT_TRUE(file.keepAsDamaged());
    EXPECT_EQ(readFile(folder_ / "real" / "records.txt.bad"), "200 2 NEW\n");
}

// Each child is a game that read the table, made a record with its own score and writes it when
// the parent lets all of them go at once.
TEST_F(DiskRecords, EightGamesEndingAtOnceLeaveTheTenBestOfAllTheirRecords) {
    const fs::path path = folder_ / "records.txt";
    constexpr int kGames = 8;
    for (int round = 0; round < 3; ++round) {
        writeFile(path, "# score level letters\n9000 9 OLD\n7000 7 OLD\n5000 5 OLD\n3000 3 OLD\n1000 1 OLD\n");
        std::array<int, 2> start{};
        ASSERT_EQ(::pipe(start.data()), 0);
        std::vector<pid_t> games;
        for (int game = 0; game < kGames; ++game) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(start[1]);
                emulation::DiskRecordsFile file(path);
                platform::Platform installed;
                installed.process = &fakeHost();
                installed.windows = &fakeHost();
                installed.records = &file;
                platform::install(installed);
                FileRecords storage;
                useRecordsStorage(&storage);
                resetRecordTable();
                recordTable();
                play::insertRecord(recordTable(),
                                   play::Record{static_cast<std::uint32_t>(1500 + 1000 * game), 2, {'G', 'M', 'A'}});
                char go = 0;
                (void)::read(start[0], &go, 1);  // returns when the parent closes its end
                saveRecordTable();
                ::_exit(0);
            }
            games.push_back(child);
        }
        ::close(start[0]);
        ::usleep(50'000);  // every game has read the table
        ::close(start[1]);
        for (const pid_t game : games) {
            int status = 0;
            ASSERT_EQ(::waitpid(game, &status, 0), game);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        EXPECT_EQ(readFile(path),
                  "# score level letters\n9000 9 OLD\n8500 2 GMA\n7500 2 GMA\n7000 7 OLD\n6500 2 GMA\n5500 2 GMA\n"
                  "5000 5 OLD\n4500 2 GMA\n3500 2 GMA\n3000 3 OLD\n")
            << "round " << round;
        EXPECT_EQ(folderNames(folder_), std::vector<std::string>{"records.txt"});
    }
}

TEST_F(DiskRecords, AGameKilledWhileItHoldsTheLockBlocksNobody) {
    const fs::path path = folder_ / "records.txt";
    std::array<int, 2> locked{};
    ASSERT_EQ(::pipe(locked.data()), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        emulation::DiskRecordsFile file(path);
        const char taken = file.lock() ? 'y' : 'n';
        (void)::write(locked[1], &taken, 1);
        ::pause();
        ::_exit(0);
    }
    char taken = 0;
    ASSERT_EQ(::read(locked[0], &taken, 1), 1);
    ASSERT_EQ(taken, 'y');
    emulation::DiskRecordsFile file(path);
    EXPECT_FALSE(file.lock());  // held: given up after a short wait, not waited on for ever
    ::kill(holder, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    ASSERT_TRUE(file.lock());
    ASSERT_TRUE(file.writeTemporary("100 1 ABC\n"));
    EXPECT_TRUE(file.replaceWithTemporary());
    file.unlock();
}

}  // namespace
