// An output file of a tool, written whole or not at all: it is written as FILE.partial beside FILE
// and renamed over FILE only when everything has been written. "-" is standard output.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace media {

class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile() { discard(); }

    // Opens the file the output goes to: PATH.partial, or PATH itself when PATH is a device or a
    // FIFO (nothing is renamed over those), or standard output for "-". False, with a one-line error naming PATH, when
    // it cannot be opened, PATH is a directory or an existing PATH may not be written.
    bool open(const std::string& path, std::string& error);

    const std::string& path() const { return path_; }

    // The file a path names, for telling whether two paths name the same file: the path with its
    // folder and links resolved as far as they exist.
    static std::string identity(const std::string& path);
    std::FILE* file() const { return file_; }
    bool seekable() const { return seekable_; }
    bool isStandardOutput() const { return standardOutput_; }

    // Writes bytes; a failure is remembered and reported by close.
    void write(const void* bytes, std::size_t size);
    // Marks the output as failed with a reason of its own.
    void fail(const std::string& reason);
    bool failed() const { return failed_; }

    // Flushes and closes the file; false, with an error naming the path, when any write failed.
    bool close(std::string& error);
    // Puts a closed, complete file in place (renames the partial over PATH).
    bool commit(std::string& error);
    // Closes the file and removes the partial, if any.
    void discard();

private:
    void noteFailure(int errorNumber);

    std::string path_;
    std::string target_;   // the file PATH names (through a symbolic link)
    std::string written_;  // the name being written: PATH.partial or PATH
    std::FILE* file_ = nullptr;
    bool renames_ = false;
    bool seekable_ = false;
    bool failed_ = false;
    bool standardOutput_ = false;  // file_ is stdout: flushed, never closed
    int partialSlot_ = -1;         // where a signal handler finds the partial file to remove
    std::string reason_;
};

// Has SIGINT and SIGTERM remove every partial file still being written and end the process with
// 128 + the signal (130, 143), as the shell reports a process ended by it. For a tool's main.
void removePartialFilesOnInterrupt();

// True when a and b name the same file: the same device and inode where both exist, else the
// same canonical path.
bool sameFile(const std::string& a, const std::string& b);

}  // namespace media
