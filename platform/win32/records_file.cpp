// The records file on Windows: a lock file held with LockFileEx, reads of plain disk files of
// bounded size only, and a uniquely named temporary file flushed to the disk, then moved over the
// old file in one step.
#include "platform/win32/records_file.h"

#include <windows.h>

namespace win32 {

namespace {

// How long lock() waits for another game's write: a write takes milliseconds.
constexpr int kLockAttempts = 200;
constexpr DWORD kLockPauseMilliseconds = 10;

// True when nothing is there or a plain file is: never a folder or a device.
bool replaceable(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    }
    return (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
}

}  // namespace

Win32RecordsFile::Win32RecordsFile() {
    char appData[MAX_PATH];
    const DWORD length = GetEnvironmentVariableA("APPDATA", appData, sizeof appData);
    if (length == 0 || length >= sizeof appData) {
        return;
    }
    folder_ = std::string(appData, length) + "\\gameapp";
    file_ = folder_ + "\\records.txt";
    damaged_ = file_ + ".bad";
}

Win32RecordsFile::~Win32RecordsFile() {
    unlock();
}

bool Win32RecordsFile::lock() {
    if (file_.empty()) {
        return false;
    }
    if (lockHandle_ != nullptr) {
        return true;
    }
    if (!CreateDirectoryA(folder_.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        return false;
    }
    HANDLE handle = CreateFileA((file_ + ".lock").c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        OVERLAPPED start{};
        if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &start)) {
            lockHandle_ = handle;
            return true;
        }
        if (GetLastError() != ERROR_LOCK_VIOLATION && GetLastError() != ERROR_IO_PENDING) {
            break;
        }
        Sleep(kLockPauseMilliseconds);
    }
    CloseHandle(handle);
    return false;
}

void Win32RecordsFile::unlock() {
    if (lockHandle_ != nullptr) {
        // Closing the handle frees the lock; so does the end of the process, however it ends.
        CloseHandle(static_cast<HANDLE>(lockHandle_));
        lockHandle_ = nullptr;
    }
}

platform::RecordsRead Win32RecordsFile::read(std::string& text) {
    if (file_.empty()) {
        return platform::RecordsRead::failed;
    }
    const DWORD attributes = GetFileAttributesA(file_.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))) {
        return platform::RecordsRead::notAFile;
    }
    HANDLE handle = CreateFileA(file_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? platform::RecordsRead::missing
                                                                              : platform::RecordsRead::failed;
    }
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        return platform::RecordsRead::notAFile;
    }
    text.clear();
    char buffer[4096];
    DWORD count = 0;
    platform::RecordsRead result = platform::RecordsRead::read;
    for (;;) {
        if (!ReadFile(handle, buffer, sizeof buffer, &count, nullptr)) {
            result = platform::RecordsRead::failed;
            break;
        }
        if (count == 0) {
            break;
        }
        if (text.size() + count > platform::kRecordsFileLimit) {
            result = platform::RecordsRead::tooLarge;
            break;
        }
        text.append(buffer, count);
    }
    CloseHandle(handle);
    if (result != platform::RecordsRead::read) {
        text.clear();
    }
    return result;
}

bool Win32RecordsFile::writeTemporary(const std::string& text) {
    if (file_.empty()) {
        return false;
    }
    if (!CreateDirectoryA(folder_.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        return false;
    }
    // GetTempFileNameA makes the file, under a name no other game has.
    char name[MAX_PATH];
    if (GetTempFileNameA(folder_.c_str(), "rec", 0, name) == 0) {
        return false;
    }
    HANDLE handle = CreateFileA(name, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        DeleteFileA(name);
        return false;
    }
    DWORD written = 0;
    const bool ok = WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
                    written == text.size() && FlushFileBuffers(handle);
    CloseHandle(handle);
    if (!ok) {
        DeleteFileA(name);
        return false;
    }
    temporary_ = name;
    return true;
}

bool Win32RecordsFile::replaceWithTemporary() {
    if (temporary_.empty()) {
        return false;
    }
    const std::string temporary = temporary_;
    temporary_.clear();
    if (!replaceable(file_) ||
        !MoveFileExA(temporary.c_str(), file_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(temporary.c_str());
        return false;
    }
    return true;
}

bool Win32RecordsFile::keepAsDamaged() {
    if (file_.empty() || !replaceable(damaged_)) {
        return false;
    }
    return MoveFileExA(file_.c_str(), damaged_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

std::string Win32RecordsFile::path() const {
    return file_;
}

}  // namespace win32
