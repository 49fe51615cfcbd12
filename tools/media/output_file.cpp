// Output files written whole or not at all.
#include "tools/media/output_file.h"

#include <signal.h>

#include <atomic>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace media {

namespace {

// The partial files being written, where a signal handler can read them: fixed slots, each
// filled before it is marked used and unmarked before its file is renamed or removed.
constexpr int kPartialSlots = 32;
constexpr std::size_t kPartialPathBytes = 4096;
struct PartialSlot {
    std::atomic<bool> used{false};
    char path[kPartialPathBytes];
};
PartialSlot partialSlots[kPartialSlots];
std::atomic<bool> claimed[kPartialSlots];
static_assert(std::atomic<bool>::is_always_lock_free);

int notePartial(const std::string& path) {
    if (path.size() >= kPartialPathBytes) {
        return -1;
    }
    for (int slot = 0; slot < kPartialSlots; ++slot) {
        bool expected = false;
        if (claimed[slot].compare_exchange_strong(expected, true)) {
            std::memcpy(partialSlots[slot].path, path.c_str(), path.size() + 1);
            partialSlots[slot].used.store(true);
            return slot;
        }
    }
    return -1;
}

void forgetPartial(int slot) {
    if (slot >= 0) {
        partialSlots[slot].used.store(false);
        claimed[slot].store(false);
    }
}

extern "C" void removePartialsAndEnd(int signalNumber) {
    for (PartialSlot& slot : partialSlots) {
        if (slot.used.load()) {
            ::unlink(slot.path);
        }
    }
    ::_exit(128 + signalNumber);
}

}  // namespace

namespace {

std::string resolved(const std::string& path) {
    std::string result = path;
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        result = real;
        std::free(real);
    }
    return result;
}

}  // namespace

std::string OutputFile::identity(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        return resolved(path);
    }
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    return resolved(folder) + "/" + path.substr(slash == std::string::npos ? 0 : slash + 1);
}

bool OutputFile::open(const std::string& path, std::string& error) {
    path_ = path;
    if (path == "-") {
        standardOutput_ = true;
        file_ = stdout;
        return true;
    }
    // Through a symbolic link the file it names is replaced, not the link.
    // A link to nothing yet is written through in place.
    std::string target = path;
    bool danglingLink = false;
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
        danglingLink = ::stat(path.c_str(), &status) != 0;
        target = danglingLink ? path : resolved(path);
    }
    const bool exists = ::stat(target.c_str(), &status) == 0;
    if (exists && S_ISDIR(status.st_mode)) {
        error = "cannot write " + path + ": it is a directory";
        return false;
    }
    // A file that may not be written is not replaced either.
    if (exists && ::access(target.c_str(), W_OK) != 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    // A device or a FIFO is written in place: renaming a file over it would replace it.
    renames_ = !danglingLink && (!exists || S_ISREG(status.st_mode));
    target_ = target;
    written_ = renames_ ? target + ".partial" : target;
    file_ = std::fopen(written_.c_str(), "wb");
    if (file_ == nullptr) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    seekable_ = renames_ || S_ISBLK(status.st_mode);
    if (renames_) {
        partialSlot_ = notePartial(written_);
    }
    return true;
}

void OutputFile::noteFailure(int errorNumber) {
    if (!failed_) {
        failed_ = true;
        reason_ = errorNumber != 0 ? std::strerror(errorNumber) : "write failed";
    }
}

void OutputFile::write(const void* bytes, std::size_t size) {
    if (failed_ || file_ == nullptr || size == 0) {
        return;
    }
    errno = 0;
    if (std::fwrite(bytes, 1, size, file_) != size) {
        noteFailure(errno);
    }
}

void OutputFile::fail(const std::string& reason) {
    if (!failed_) {
        failed_ = true;
        reason_ = reason;
    }
}

bool OutputFile::close(std::string& error) {
    if (file_ != nullptr) {
        errno = 0;
        if (std::fflush(file_) != 0 || std::ferror(file_) != 0) {
            noteFailure(errno);
        }
        errno = 0;
        if (!standardOutput_ && std::fclose(file_) != 0) {
            noteFailure(errno);
        }
        file_ = nullptr;
    }
    if (failed_) {
        error = "cannot write " + path_ + ": " + reason_;
        return false;
    }
    return true;
}

bool OutputFile::commit(std::string& error) {
    if (renames_ && !written_.empty()) {
        if (std::rename(written_.c_str(), target_.c_str()) != 0) {
            error = "cannot write " + path_ + ": " + std::strerror(errno);
            return false;
        }
    }
    // Only now: a signal until the rename is done still removes the partial file.
    forgetPartial(partialSlot_);
    partialSlot_ = -1;
    written_.clear();
    return true;
}

void OutputFile::discard() {
    forgetPartial(partialSlot_);
    partialSlot_ = -1;
    if (file_ != nullptr && !standardOutput_) {
        std::fclose(file_);
    }
    file_ = nullptr;
    if (renames_ && !written_.empty()) {
        std::remove(written_.c_str());
    }
    written_.clear();
}

bool sameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    if (::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0) {
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    }
    std::error_code code;
    std::filesystem::path left = std::filesystem::weakly_canonical(a, code);
    if (code) {
        return a == b;
    }
    std::filesystem::path right = std::filesystem::weakly_canonical(b, code);
    return code ? a == b : left == right;
}

void removePartialFilesOnInterrupt() {
    struct sigaction action {};
    action.sa_handler = removePartialsAndEnd;
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

}  // namespace media
