// The records file on a POSIX file system: read whole, written to a temporary file that is
// flushed to the disk and then renamed over the old file.
#include "platform/emulation/disk_records_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unistd.h>

namespace emulation {

DiskRecordsFile::DiskRecordsFile(std::filesystem::path file)
    : file_(std::move(file)), temporary_(file_.string() + ".tmp"), damaged_(file_.string() + ".bad") {}

platform::RecordsRead DiskRecordsFile::read(std::string& text) {
    std::error_code error;
    if (!std::filesystem::exists(file_, error)) {
        return error ? platform::RecordsRead::failed : platform::RecordsRead::missing;
    }
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        return platform::RecordsRead::failed;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return in.bad() ? platform::RecordsRead::failed : platform::RecordsRead::read;
}

bool DiskRecordsFile::writeTemporary(const std::string& text) {
    std::error_code error;
    if (file_.has_parent_path()) {
        std::filesystem::create_directories(file_.parent_path(), error);
        if (error) {
            return false;
        }
    }
    const int descriptor = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        return false;
    }
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = ::write(descriptor, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            ::close(descriptor);
            std::filesystem::remove(temporary_, error);
            return false;
        }
        written += static_cast<std::size_t>(count);
    }
    // The data must be on the disk before the rename makes it the table.
    const bool synced = ::fsync(descriptor) == 0;
    const bool closed = ::close(descriptor) == 0;
    if (!synced || !closed) {
        std::filesystem::remove(temporary_, error);
        return false;
    }
    return true;
}

bool DiskRecordsFile::replaceWithTemporary() {
    return std::rename(temporary_.c_str(), file_.c_str()) == 0;
}

bool DiskRecordsFile::keepAsDamaged() {
    return std::rename(file_.c_str(), damaged_.c_str()) == 0;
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
