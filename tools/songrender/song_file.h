// Reading a song for songrender: a built-in song, or a file that holds a song source or a
// compiled song block.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The song to play: its bytes, the tuning of its period table and names for messages and lists.
struct SongChoice {
    std::vector<std::uint8_t> bytes;
    float tuning = 0.0f;
    std::string label;  // "song N" or the file's path, for messages
    std::string title;  // the song's name, empty when it has none
};

// A song file is read only up to this size; a larger one is refused by name.
inline constexpr std::uint64_t kMaxSongFileBytes = 1024 * 1024;

// What a failed read or compile says: one line.
struct SongFileError {
    std::string message;
};

// Built-in song n (2 to 11); throws SongFileError for other numbers.
SongChoice builtInSong(int n);

// A song source holds control characters (other than tab, CR and LF) in at most one byte in this
// many; a compiled song holds far more.
inline constexpr std::size_t kControlShareOfASource = 20;

// Reads `path`, a regular file of at most kMaxSongFileBytes. Text in which at most one byte in
// kControlShareOfASource is a control character (other than tab, CR and LF) is a song source and
// is compiled ("FILE:LINE: message" on a fault, a control character among them); anything else is
// a compiled song block. The tuning is `tuning` when given; else a source named
// NN-name.txt (NN from 02 to 11) takes song table entry NN's, as the song table would give it;
// else it is 0 where !tuningNeeded and a fault where it is. Throws SongFileError.
SongChoice readSongFile(const std::string& path, std::optional<float> tuning, bool tuningNeeded);

// True when the bytes read as a song source rather than a compiled block: at most one byte in
// kControlShareOfASource is a control character.
bool looksLikeSource(const std::vector<std::uint8_t>& bytes);
