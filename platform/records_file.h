// What the full game asks of a platform to keep its records table: one small text file, read
// whole under a lock that every game shares, written under a temporary name of its own and renamed
// over the old one, so that a crash, a full disk or another game mid-write never loses a record.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// The most a records file may hold; a larger one is not read.
inline constexpr std::size_t kRecordsFileLimit = 64 * 1024;

enum class RecordsRead {
    read,
    missing,
    failed,    // it could not be read
    notAFile,  // it is a folder, a FIFO, a device: not a regular file
    tooLarge,  // more than kRecordsFileLimit bytes
};

class RecordsFile {
public:
    virtual ~RecordsFile() = default;
    // Takes the lock every game takes to change the file (a lock file beside it); waits a little
    // while another game holds it and gives false when it stays taken or cannot be made. The lock
    // of a game that ends, however it ends, is free again.
    virtual bool lock() = 0;
    virtual void unlock() = 0;
    // Reads the whole file into text when it is a regular file (or a link to one) of at most
    // kRecordsFileLimit bytes; missing when there is no file yet.
    virtual RecordsRead read(std::string& text) = 0;
    // Writes text to a new temporary file of a name of its own beside the records file (making
    // its folder first).
    virtual bool writeTemporary(const std::string& text) = 0;
    // Renames the temporary file over the records file in one step (through a link, keeping the
    // link); refused, and the temporary file removed, when what is there is not a regular file.
    virtual bool replaceWithTemporary() = 0;
    // Renames the records file to its damaged name (the file name with ".bad" added), over an
    // older damaged file that is a regular file.
    virtual bool keepAsDamaged() = 0;
    // The records file's path, for the event log; empty when the platform has no place for one.
    virtual std::string path() const = 0;
};

}  // namespace platform
