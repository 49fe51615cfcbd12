// Tests of songrender --play, run as a program: through SDL's disk audio driver it plays the
// samples a render writes; it quits on q and on Ctrl+C, restoring a terminal it put in raw mode;
// without an audio device it says so and exits 1.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "tests/music/songrender_fixture.h"

namespace {

using music_test::readFile;
using music_test::SongRender;

// The environment for the disk driver, writing to `file` at the pace of a real device.
std::string diskAudio(const std::string& file) {
    return "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + file + "' ";
}

// Drops the silent frames at the start (the device may play silence before the first samples).
std::string fromFirstSound(const std::string& samples) {
    std::size_t at = 0;
    while (at + 4 <= samples.size() && samples.compare(at, 4, std::string(4, '\0')) == 0) {
        at += 4;
    }
    return samples.substr(at);
}

TEST_F(SongRender, PlayPlaysTheSamplesOfTheRender) {
    ASSERT_EQ(run({"--song", "9", "--solo", "A", "--solo", "B", "--ticks", "60", "-o", path("render.wav")}), 0)
        << err.str();
    std::string command = diskAudio(path("disk.raw")) + SONGRENDER_PROGRAM +
                          " --play --song 9 --solo A --solo B --ticks 60 < /dev/null > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::string rendered = fromFirstSound(readFile(path("render.wav")).substr(44));
    std::string played = fromFirstSound(readFile(path("disk.raw")));
    ASSERT_GT(rendered.size(), 100000u);
    ASSERT_GE(played.size(), rendered.size());
    EXPECT_TRUE(played.substr(0, rendered.size()) == rendered);
}

// Its own one line only: the ALSA library's lines about the missing device are not shown.
TEST_F(SongRender, PlayWithoutAnAudioDeviceExitsOne) {
    std::ofstream(path("empty-alsa.conf"));  // ALSA without a card or a default device
    const std::string environments[] = {
        "SDL_AUDIODRIVER=no-such-driver ",
        "SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH='" + path("empty-alsa.conf") + "' ",
    };
    for (const std::string& environment : environments) {
        std::string command =
            environment + SONGRENDER_PROGRAM + " --play --song 8 2> " + path("err.txt") + " < /dev/null";
        int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << environment;
        EXPECT_EQ(WEXITSTATUS(status), 1) << environment;
        std::string message = readFile(path("err.txt"));
        EXPECT_EQ(message.rfind("songrender: no audio device to play on (", 0), 0u) << environment << message;
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << environment << message;
    }
}

// songrender --play on a pseudo-terminal: waits for its first status line, then ends it with
// `stop` (a key sent, or a signal), and returns its exit status.
int playOnTerminal(const std::string& diskFile, const std::function<void(int master, pid_t child)>& stop,
                   termios& before, termios& after, std::string& shown) {
    int master = -1;
    int slave = -1;
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
        return -1;
    }
    ::tcgetattr(slave, &before);
    pid_t child = ::fork();
    if (child == 0) {
        ::setsid();
        ::dup2(slave, 0);
        ::dup2(slave, 1);
        ::dup2(slave, 2);
        ::close(master);
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", diskFile.c_str(), 1);
        ::execl(SONGRENDER_PROGRAM, "songrender", "--play", "--song", "8", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    auto readShown = [&](int waitMs) {
        pollfd input{master, POLLIN, 0};
        char buffer[4096];
        while (::poll(&input, 1, waitMs) > 0) {
            ssize_t count = ::read(master, buffer, sizeof buffer);
            if (count <= 0) {
                break;
            }
            shown.append(buffer, static_cast<std::size_t>(count));
            waitMs = 0;
        }
    };
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (shown.find("position 1/") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        readShown(100);
    }
    stop(master, child);
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < deadline) {
        readShown(50);
    }
    if (::waitpid(child, &status, WNOHANG) == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    ::tcgetattr(slave, &after);
    ::close(slave);
    ::close(master);
    return status;
}

TEST_F(SongRender, PlayOnATerminalQuitsOnQAndOnCtrlCAndRestoresIt) {
    for (int bySignal = 0; bySignal < 2; ++bySignal) {
        termios before{};
        termios after{};
        std::string shown;
        int status = playOnTerminal(
            path("disk.raw"),
            [&](int master, pid_t child) {
                if (bySignal != 0) {
                    ::kill(child, SIGINT);
                } else {
                    ASSERT_EQ(::write(master, "n", 1), 1);
                    std::this_thread::sleep_for(std::chrono::milliseconds(400));
                    ASSERT_EQ(::write(master, "q", 1), 1);
                }
            },
            before, after, shown);
        ASSERT_TRUE(WIFEXITED(status)) << bySignal << shown;
        EXPECT_EQ(WEXITSTATUS(status), 0) << bySignal << shown;
        EXPECT_EQ(after.c_lflag & (ICANON | ECHO | ISIG), before.c_lflag & (ICANON | ECHO | ISIG)) << bySignal;
        EXPECT_NE(shown.find("\rposition 1/18  row "), std::string::npos) << shown;
        if (bySignal == 0) {
            // n skipped to the second position before q ended it.
            EXPECT_NE(shown.find("position 2/18  row "), std::string::npos) << shown;
        }
    }
}

}  // namespace
