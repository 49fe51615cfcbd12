// The tone generator's output levels per channel, volume and side: volume curve times the
// channel's pan factor, a constant table made while the program compiles.
#pragma once

#include <array>
#include <cstdint>

namespace level_table_detail {

inline constexpr std::uint16_t kVolumeCurve[16] = {0,     832,   1216,  1778,  2628,  3859,  5392,  8830,
                                                   10399, 16718, 23329, 29272, 36958, 46416, 55200, 65535};

// A left, A right, B left, B right, C left, C right.
inline constexpr std::uint16_t kPanTable[6] = {256, 25, 168, 168, 25, 256};

constexpr std::array<std::uint32_t, 96> makeLevelTable() {
    std::array<std::uint32_t, 96> table{};
    for (int j = 0; j < 6; ++j) {
        for (int i = 0; i < 16; ++i) {
            std::uint32_t scaled = (static_cast<std::uint32_t>(kVolumeCurve[i]) * 5000) >> 16;
            table[static_cast<std::size_t>(16 * j + i)] = (scaled * kPanTable[j]) >> 8;
        }
    }
    return table;
}

}  // namespace level_table_detail

// 32 entries per channel: 16 volumes on the left, then 16 on the right.
inline constexpr std::array<std::uint32_t, 96> LevelTable = level_table_detail::makeLevelTable();
