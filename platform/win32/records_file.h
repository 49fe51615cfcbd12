// The full game's records file on Windows: %APPDATA%\gameapp\records.txt.
#pragma once

#include <string>

#include "platform/records_file.h"

namespace win32 {

class Win32RecordsFile final : public platform::RecordsFile {
public:
    // Finds %APPDATA%; without it there is no file (available() is false).
    Win32RecordsFile();
    bool available() const { return !file_.empty(); }
    platform::RecordsRead read(std::string& text) override;
    bool writeTemporary(const std::string& text) override;
    bool replaceWithTemporary() override;
    bool keepAsDamaged() override;
    std::string path() const override;

private:
    std::string folder_;
    std::string file_;
    std::string temporary_;
    std::string damaged_;
};

}  // namespace win32
