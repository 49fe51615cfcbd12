// The tone generator's output levels: volume curve times the channel's pan factor.
#include "music/level_table.h"

#include <algorithm>
#include <iterator>

namespace {

const std::uint16_t VolumeCurve[16] = {0,     832,   1216,  1778,  2628,  3859,  5392,  8830,
                                       10399, 16718, 23329, 29272, 36958, 46416, 55200, 65535};

// A left, A right, B left, B right, C left, C right.
const std::uint16_t PanTable[6] = {256, 25, 168, 168, 25, 256};

bool built = false;

}  // namespace

std::uint32_t LevelTable[96];

void buildLevelTable() {
    if (built) {
        return;
    }
    for (int j = 0; j < 6; ++j) {
        for (int i = 0; i < 16; ++i) {
            std::uint32_t scaled = (static_cast<std::uint32_t>(VolumeCurve[i]) * 5000) >> 16;
            LevelTable[16 * j + i] = (scaled * PanTable[j]) >> 8;
        }
    }
    built = true;
}

void resetLevelTable() {
    std::fill(std::begin(LevelTable), std::end(LevelTable), 0u);
    built = false;
}
