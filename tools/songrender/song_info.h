// The shape of a song block: its positions, patterns and speeds, and how long its passes last.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SongInfo {
    int positions = 0;                         // position entries
    int loop = 0;                              // loop position index
    int patterns = 0;                          // distinct patterns the positions use
    std::vector<int> speeds;                   // in order of first use
    std::uint64_t firstPassTicks = 0;          // positions 0 to the last, from the start
    std::uint64_t loopPassTicks = 0;           // one pass from the loop position to the last
    std::vector<std::uint64_t> positionTicks;  // each position's ticks in the first pass
    std::vector<bool> positionEndless;         // each position's pattern never ends
    bool endless = false;                      // a pattern with last row index 255 never ends
    std::string error;                         // "offset N: ..." when the song cannot be walked
};

// Walks the position list as the sequencer does, reading only inside the block.
SongInfo songInfo(const std::uint8_t* song, std::uint32_t size);
