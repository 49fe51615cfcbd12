// The records file on a POSIX file system, for the simulated machine and the SDL platform.
#pragma once

#include <filesystem>
#include <string>

#include "platform/records_file.h"

namespace emulation {

class DiskRecordsFile final : public platform::RecordsFile {
public:
    explicit DiskRecordsFile(std::filesystem::path file);
    platform::RecordsRead read(std::string& text) override;
    bool writeTemporary(const std::string& text) override;
    bool replaceWithTemporary() override;
    bool keepAsDamaged() override;
    std::string path() const override;

private:
    std::filesystem::path file_;
    std::filesystem::path temporary_;
    std::filesystem::path damaged_;
};

// $XDG_DATA_HOME/gameapp/records.txt, or ~/.local/share/gameapp/records.txt when XDG_DATA_HOME is
// unset, empty or not absolute; empty when neither it nor HOME gives a place.
std::filesystem::path defaultRecordsPath();

}  // namespace emulation
