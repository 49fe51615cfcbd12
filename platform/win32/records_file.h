// The full game's records file on Windows: %APPDATA%\gameapp\records.txt.
#pragma once

#include <string>

#include "platform/records_file.h"

namespace win32 {

class Win32RecordsFile final : public platform::RecordsFile {
public:
    // Finds %APPDATA%; without it there is no file (path() is empty and every operation fails).
    Win32RecordsFile();
    ~Win32RecordsFile() override;
    bool lock() override;
    void unlock() override;
    platform::RecordsRead read(std::string& text) override;
    bool writeTemporary(const std::string& text) override;
    bool replaceWithTemporary() override;
    bool keepAsDamaged() override;
    std::string path() const override;

private:
    std::string folder_;
    std::string file_;
    std::string temporary_;  // the last temporary file written; empty when none
    std::string damaged_;
    void* lockHandle_ = nullptr;
};

}  // namespace win32
