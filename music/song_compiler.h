// The song compiler: turns a song source text (music/songs/FORMAT.md) into the song byte format.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct CompiledSong {
    std::vector<std::uint8_t> bytes;  // the song block, offsets counted from its first byte
    std::string error;                // "FILE:LINE: message" when the source was rejected, else empty
    std::string title;                // the song's name from its 'title' line, empty without one

    bool ok() const { return error.empty(); }
};

// Compiles one song source. fileName only labels the error messages.
CompiledSong compileSong(std::string_view text, std::string_view fileName);

// The song table's naming rule for a source file: "NN-name.txt" gives its two digits NN (the
// table entry it fills), any other name 0.
int songTableEntryOfFileName(std::string_view name);
