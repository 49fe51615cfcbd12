// The records file on a POSIX file system: a lock file taken with flock, reads of regular files of
// bounded size only, and a uniquely named temporary file flushed to the disk and renamed over the
// file the path leads to.
#include "platform/emulation/disk_records_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <time.h>
#include <unistd.h>

namespace emulation {

namespace {

// How long lock() waits for another game's write: a write takes milliseconds.
constexpr int kLockAttempts = 200;
constexpr long kLockPauseNanoseconds = 10'000'000;
// Links followed before the path is taken as a loop.
constexpr int kLinkLimit = 40;

int openRetrying(const char* path, int flags, mode_t mode = 0) {
    int descriptor = -1;
    do {
        descriptor = ::open(path, flags, mode);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

bool writeAll(int descriptor, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = ::write(descriptor, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(count);
    }
    return true;
}

}  // namespace

PathKind pathKind(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return errno == ENOENT ? PathKind::missing : PathKind::other;
    }
    return S_ISREG(status.st_mode) ? PathKind::regularFile : PathKind::other;
}

DiskRecordsFile::DiskRecordsFile(std::filesystem::path file) : file_(std::move(file)) {}

DiskRecordsFile::~DiskRecordsFile() {
    unlock();
}

std::filesystem::path DiskRecordsFile::target() const {
    std::filesystem::path current = file_;
    for (int step = 0; step < kLinkLimit; ++step) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(current, error))) {
            return current;
        }
        const std::filesystem::path link = std::filesystem::read_symlink(current, error);
        if (error) {
            return current;
        }
        current = link.is_absolute() ? link : current.parent_path() / link;
    }
    return current;
}

bool DiskRecordsFile::lock() {
    if (file_.empty()) {
        return false;
    }
    if (lockDescriptor_ >= 0) {
        return true;
    }
    const std::filesystem::path file = target();
    std::error_code error;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), error);
    }
    const std::string lockPath = file.string() + ".lock";
    const int descriptor = openRetrying(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (descriptor < 0) {
        return false;
    }
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            lockDescriptor_ = descriptor;
            return true;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            break;
        }
        const timespec pause{0, kLockPauseNanoseconds};
        ::nanosleep(&pause, nullptr);
    }
    ::close(descriptor);
    return false;
}

void DiskRecordsFile::unlock() {
    if (lockDescriptor_ >= 0) {
        ::close(lockDescriptor_);  // closing the last descriptor frees the lock
        lockDescriptor_ = -1;
    }
}

platform::RecordsRead DiskRecordsFile::read(std::string& text) {
    if (file_.empty()) {
        return platform::RecordsRead::failed;
    }
    const PathKind kind = pathKind(file_);
    if (kind == PathKind::missing) {
        return platform::RecordsRead::missing;
    }
    if (kind != PathKind::regularFile) {
        return platform::RecordsRead::notAFile;
    }
    // Without O_NONBLOCK a FIFO put there since the check would hold the open until a writer came.
    const int descriptor = openRetrying(file_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return errno == ENOENT ? platform::RecordsRead::missing : platform::RecordsRead::failed;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return platform::RecordsRead::notAFile;
    }
    text.clear();
    char buffer[4096];
    platform::RecordsRead result = platform::RecordsRead::read;
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            result = platform::RecordsRead::failed;
            break;
        }
        if (count == 0) {
            break;
        }
        if (text.size() + static_cast<std::size_t>(count) > platform::kRecordsFileLimit) {
            result = platform::RecordsRead::tooLarge;
            break;
        }
        text.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(descriptor);
    if (result != platform::RecordsRead::read) {
        text.clear();
    }
    return result;
}

bool DiskRecordsFile::writeTemporary(const std::string& text) {
    if (file_.empty()) {
        return false;
    }
    const std::filesystem::path file = target();
    std::error_code error;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), error);
        if (error) {
            return false;
        }
    }
    std::string name = file.string() + ".tmp.XXXXXX";
    const int descriptor = ::mkostemp(name.data(), O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    // The data must be on the disk before the rename makes it the table.
    const bool written = writeAll(descriptor, text) && ::fchmod(descriptor, 0644) == 0 && ::fsync(descriptor) == 0;
    const bool closed = ::close(descriptor) == 0;
    if (!written || !closed) {
        ::unlink(name.c_str());
        return false;
    }
    temporary_ = name;
    return true;
}

bool DiskRecordsFile::replaceWithTemporary() {
    if (temporary_.empty()) {
        return false;
    }
    const std::filesystem::path file = target();
    const std::filesystem::path temporary = std::move(temporary_);
    temporary_.clear();
    // Never a folder, a device or a FIFO: only a regular file is replaced.
    if (pathKind(file) == PathKind::other || std::rename(temporary.c_str(), file.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool DiskRecordsFile::keepAsDamaged() {
    const std::filesystem::path file = target();
    const std::filesystem::path damaged = file.string() + ".bad";
    if (file_.empty() || pathKind(file) != PathKind::regularFile || pathKind(damaged) == PathKind::other) {
        return false;
    }
    return std::rename(file.c_str(), damaged.c_str()) == 0;
}

std::string DiskRecordsFile::path() const {
    return file_.string();
}

std::filesystem::path defaultRecordsPath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') {
        return std::filesystem::path(dataHome) / "gameapp" / "records.txt";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "gameapp" / "records.txt";
    }
    return {};
}

}  // namespace emulation
