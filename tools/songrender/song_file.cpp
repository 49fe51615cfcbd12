// Reading a song for songrender: a built-in song, or a song source or compiled song from a file.
#include "tools/songrender/song_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "music/song_compiler.h"
#include "music/song_table.h"

namespace {

// "NN-name.txt" with NN from 02 to 11 gives NN; anything else 0 (the song table's naming rule).
int entryOfFileName(const std::string& path) {
    const int entry = songTableEntryOfFileName(std::filesystem::path(path).filename().string());
    return entry >= 2 && entry <= 11 ? entry : 0;
}

std::vector<std::uint8_t> readRegularFile(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        throw SongFileError{path + ": cannot be read (" + std::strerror(errno) + ")"};
    }
    if (!S_ISREG(status.st_mode)) {
        throw SongFileError{path + ": not a regular file"};
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        throw SongFileError{path + ": cannot be read (" + std::strerror(errno) + ")"};
    }
    // Read one byte past the limit, so that a file that grew after the stat is still caught.
    std::vector<std::uint8_t> bytes(kMaxSongFileBytes + 1);
    std::size_t count = std::fread(bytes.data(), 1, bytes.size(), file.get());
    if (std::ferror(file.get()) != 0) {
        throw SongFileError{path + ": cannot be read"};
    }
    if (count > kMaxSongFileBytes) {
        throw SongFileError{path + ": larger than a song file may be (" + std::to_string(kMaxSongFileBytes) +
                            " bytes)"};
    }
    bytes.resize(count);
    return bytes;
}

}  // namespace

SongChoice builtInSong(int n) {
    if (n < 2 || n > 11) {
        throw SongFileError{"songs are numbered 2 to 11, not " + std::to_string(n)};
    }
    const SongTableEntry& entry = SongTable[n - 1];
    return {std::vector<std::uint8_t>(entry.song, entry.song + entry.size), entry.tuning, "song " + std::to_string(n),
            entry.name != nullptr ? entry.name : ""};
}

bool looksLikeSource(const std::vector<std::uint8_t>& bytes) {
    // A compiled song is dense in small numbers (the built-in ones hold 18% to 42% of control bytes
    // after their header); a source holds none, or a stray one that the compiler then names.
    const auto controls = std::count_if(bytes.begin(), bytes.end(), [](std::uint8_t byte) {
        return (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') || byte == 0x7F;
    });
    return static_cast<std::size_t>(controls) * kControlShareOfASource <= bytes.size();
}

SongChoice readSongFile(const std::string& path, std::optional<float> tuning, bool tuningNeeded) {
    SongChoice song;
    song.bytes = readRegularFile(path);
    song.label = path;
    bool source = looksLikeSource(song.bytes);
    if (source) {
        CompiledSong compiled =
            compileSong(std::string_view(reinterpret_cast<const char*>(song.bytes.data()), song.bytes.size()), path);
        if (!compiled.ok()) {
            throw SongFileError{compiled.error};
        }
        song.bytes = std::move(compiled.bytes);
        song.title = compiled.title;
    }
    if (tuning) {
        song.tuning = *tuning;
    } else if (int entry = source ? entryOfFileName(path) : 0; entry != 0) {
        song.tuning = songTuning(entry);
    } else if (tuningNeeded) {
        throw SongFileError{"--file " + path + " needs --tuning (0 for the octave table)" +
                            (source
                                 ? "; a source named NN-name.txt (NN from 02 to 11) takes song table entry NN's tuning "
                                   "without it"
                                 : "")};
    }
    return song;
}
