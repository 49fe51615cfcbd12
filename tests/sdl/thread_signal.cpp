// thread_signal: sends a signal to one named thread of a process (tgkill), as a fault on that
// thread would raise it. Usage: thread_signal PID THREAD_NAME SIGNAL
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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
            return syscall(SYS_tgkill, std::stol(pid), tid, std::atoi(argv[3])) == 0 ? 0 : 1;
        }
    }
    std::fprintf(stderr, "thread_signal: process %s has no thread named %s\n", argv[1], argv[2]);
    return 1;
}
