// What the full game asks of a platform to keep its records table: one small text file, read
// whole, written under a temporary name and renamed over the old one, so that a crash or a full
// disk mid-write never leaves half a table behind.
#pragma once

#include <string>

namespace platform {

enum class RecordsRead { read, missing, failed };

class RecordsFile {
public:
    virtual ~RecordsFile() = default;
    // Reads the whole file into text; missing when there is no file yet.
    virtual RecordsRead read(std::string& text) = 0;
    // Writes text to the temporary file beside the records file (making its folder first).
    virtual bool writeTemporary(const std::string& text) = 0;
    // Renames the temporary file over the records file in one step.
    virtual bool replaceWithTemporary() = 0;
    // Renames the records file to its damaged name (the file name with ".bad" added), over an
    // older damaged file.
    virtual bool keepAsDamaged() = 0;
    // The records file's path, for the event log.
    virtual std::string path() const = 0;
};

}  // namespace platform
