// The records file on a POSIX file system, for the simulated machine and the SDL platform.
#pragma once

#include <filesystem>
#include <string>

#include "platform/records_file.h"

namespace emulation {

// What a path names, following links.
enum class PathKind { missing, regularFile, other };
PathKind pathKind(const std::filesystem::path& path);

class DiskRecordsFile final : public platform::RecordsFile {
public:
    // An empty path: the platform has no place for the file (every operation fails).
    explicit DiskRecordsFile(std::filesystem::path file);
    ~DiskRecordsFile() override;
    bool lock() override;
    void unlock() override;
    platform::RecordsRead read(std::string& text) override;
    bool writeTemporary(const std::string& text) override;
    bool replaceWithTemporary() override;
    bool keepAsDamaged() override;
    std::string path() const override;

private:
    // The file the path leads to through its links; the records are written there.
    std::filesystem::path target() const;

    std::filesystem::path file_;
    std::filesystem::path temporary_;  // the last temporary file written; empty when none
    int lockDescriptor_ = -1;
};

// $XDG_DATA_HOME/gameapp/records.txt, or ~/.local/share/gameapp/records.txt when XDG_DATA_HOME is
// unset, empty or not absolute; empty when neither it nor HOME gives a place.
std::filesystem::path defaultRecordsPath();

}  // namespace emulation
