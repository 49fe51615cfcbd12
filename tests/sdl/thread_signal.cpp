// thread_signal: sends a signal to one named thread of a process (tgkill), as a fault on that
// thread would raise it. The signal is sent while the thread sleeps (waiting up to a second for
// that): a game thread sleeps while it waits for its next step, mostly outside the platform's
// locks, so the signal stands for a fault in the game's own code rather than for one inside a
// lock that the crash report needs (the unit tests' case).
// Usage: thread_signal PID THREAD_NAME SIGNAL
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

// The scheduler state of a thread ('R' running, 'S' sleeping, ...), from its stat file.
char threadState(const std::filesystem::path& task) {
    std::ifstream stat(task / "stat");
    std::string line;
    std::getline(stat, line);
    const auto end = line.rfind(')');
    return end != std::string::npos && end + 2 < line.size() ? line[end + 2] : '?';
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: thread_signal PID THREAD_NAME SIGNAL\n");
        return 2;
    }
    const std::string pid = argv[1];
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + pid + "/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name == argv[2]) {
            const long tid = std::stol(task.path().filename().string());
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(1);
            while (threadState(task.path()) != 'S' && std::chrono::steady_clock::now() < giveUp) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            return syscall(SYS_tgkill, std::stol(pid), tid, std::atoi(argv[3])) == 0 ? 0 : 1;
        }
    }
    std::fprintf(stderr, "thread_signal: process %s has no thread named %s\n", argv[1], argv[2]);
    return 1;
}
