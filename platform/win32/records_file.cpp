// The records file on Windows: read whole, written to a temporary file that is flushed to the
// disk, then moved over the old file in one step.
#include "platform/win32/records_file.h"

#include <windows.h>

namespace win32 {

Win32RecordsFile::Win32RecordsFile() {
    char appData[MAX_PATH];
    const DWORD length = GetEnvironmentVariableA("APPDATA", appData, sizeof appData);
    if (length == 0 || length >= sizeof appData) {
        return;
    }
    folder_ = std::string(appData, length) + "\\gameapp";
    file_ = folder_ + "\\records.txt";
    temporary_ = file_ + ".tmp";
    damaged_ = file_ + ".bad";
}

platform::RecordsRead Win32RecordsFile::read(std::string& text) {
    HANDLE handle = CreateFileA(file_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? platform::RecordsRead::missing
                                                                                : platform::RecordsRead::failed;
    }
    text.clear();
    char buffer[4096];
    DWORD count = 0;
    bool ok = true;
    for (;;) {
        if (!ReadFile(handle, buffer, sizeof buffer, &count, nullptr)) {
            ok = false;
            break;
        }
        if (count == 0) {
            break;
        }
        text.append(buffer, count);
    }
    CloseHandle(handle);
    return ok ? platform::RecordsRead::read : platform::RecordsRead::failed;
}

bool Win32RecordsFile::writeTemporary(const std::string& text) {
    if (!CreateDirectoryA(folder_.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        return false;
    }
    HANDLE handle = CreateFileA(temporary_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    const bool ok = WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
                    written == text.size() && FlushFileBuffers(handle);
    CloseHandle(handle);
    if (!ok) {
        DeleteFileA(temporary_.c_str());
    }
    return ok;
}

bool Win32RecordsFile::replaceWithTemporary() {
    return MoveFileExA(temporary_.c_str(), file_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool Win32RecordsFile::keepAsDamaged() {
    return MoveFileExA(file_.c_str(), damaged_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

std::string Win32RecordsFile::path() const { return file_; }

}  // namespace win32
