// An output of songrender: a file written whole or not at all, or standard output.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();  // abandons an output that was not committed

    // "-" is standard output. A regular file (or a new one) is written as PATH.partial and renamed
    // to PATH by commit(); anything else that exists (a device, a FIFO) is written in place.
    // Returns false, with a one-line message naming the path, when it cannot be opened.
    bool open(const std::string& path, std::string& error);
    bool write(const void* bytes, std::size_t count);
    // Flushes and closes, and for a regular file renames it into place; false (the partial file
    // removed) when anything failed.
    bool commit();
    // Closes and removes the partial file.
    void abandon();

    bool isStandardOutput() const { return toStandardOutput; }
    const std::string& path() const { return finalPath; }

private:
    std::FILE* file = nullptr;
    std::string finalPath;
    std::string writtenPath;  // the partial file, or finalPath when written in place
    bool toStandardOutput = false;
    bool failed = false;
};

// True when a and b name the same file: the same device and inode where both exist, else the
// same canonical path.
bool sameFile(const std::string& a, const std::string& b);
