// An output of songrender: a file written as PATH.partial and renamed when complete, a device or
// FIFO written in place, or standard output.
#include "tools/songrender/output_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

OutputFile::~OutputFile() { abandon(); }

bool OutputFile::open(const std::string& path, std::string& error) {
    finalPath = path;
    failed = false;
    if (path == "-") {
        toStandardOutput = true;
        file = stdout;
        return true;
    }
    struct stat status {};
    bool inPlace = ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
    if (inPlace && S_ISDIR(status.st_mode)) {
        error = path + ": cannot be written (a directory)";
        return false;
    }
    writtenPath = inPlace ? path : path + ".partial";
    file = std::fopen(writtenPath.c_str(), "wb");
    if (file == nullptr) {
        error = path + ": cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

bool OutputFile::write(const void* bytes, std::size_t count) {
    if (file == nullptr || failed) {
        return false;
    }
    if (std::fwrite(bytes, 1, count, file) != count) {
        failed = true;
    }
    return !failed;
}

bool OutputFile::commit() {
    if (file == nullptr) {
        return false;
    }
    bool written = !failed && std::fflush(file) == 0 && std::ferror(file) == 0;
    if (toStandardOutput) {
        file = nullptr;
        return written;
    }
    written = std::fclose(file) == 0 && written;
    file = nullptr;
    if (writtenPath != finalPath) {
        std::error_code code;
        if (written) {
            std::filesystem::rename(writtenPath, finalPath, code);
            written = !code;
        }
        if (!written) {
            std::filesystem::remove(writtenPath, code);
        }
    }
    return written;
}

void OutputFile::abandon() {
    if (file == nullptr) {
        return;
    }
    if (!toStandardOutput) {
        std::fclose(file);
        if (writtenPath != finalPath) {
            std::error_code code;
            std::filesystem::remove(writtenPath, code);
        }
    }
    file = nullptr;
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
