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
