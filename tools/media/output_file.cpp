// Output files written whole or not at all.
#include "tools/media/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace media {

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
    written_.clear();
    return true;
}

void OutputFile::discard() {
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

}  // namespace media
