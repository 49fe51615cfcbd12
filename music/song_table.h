// The built-in song table: entries 1 to 11, each a song block and the tuning of its period table.
#pragma once

#include "music/bit_cast.h"
#include <cstdint>

struct SongTableEntry {
    const std::uint8_t* song = nullptr;  // null for entry 1, which holds no song
    std::uint32_t size = 0;              // bytes in the song block
    float tuning = 0.0f;                 // 0: octave period table; else the geometric table's base
    const char* name = nullptr;          // the song's title, for the tools; null for entry 1
};

// The tuning of each entry, as float bits, indexed by entry number (0 and 1 hold no song).
inline constexpr std::uint32_t kSongTuningBits[12] = {
    0, 0, 0x458E11DB, 0x458E11DB, 0, 0, 0x457BE6FB, 0x457BE6FB, 0, 0, 0, 0x457BE6FB,
};

constexpr float songTuning(int entry) {
    return bitCast<float>(kSongTuningBits[entry]);
}

// Entry n (1 to 11) at index n - 1. Defined in the generated music/built_in_songs.cpp.
extern const SongTableEntry SongTable[11];
