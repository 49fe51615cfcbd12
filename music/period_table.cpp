// The tone period of every note index: octave table or geometric table.
#include "music/period_table.h"

#include <bit>
#include <cfenv>
#include <cmath>

std::uint32_t PeriodTable[kPeriodTableSize];

namespace {

const std::uint32_t OctaveBase[12] = {3832, 3600, 3424, 3200, 3032, 2856, 2696, 2544, 2400, 2272, 2136, 2016};

// The 32-bit float nearest the twelfth root of 2.
constexpr std::uint32_t kSemitoneBits = 0x3F879C7D;

// A rounded quotient as the unsigned period it is stored as; values no period can take
// (negative, too large, not a number) come from tunings no song table holds.
std::uint32_t toPeriod(double value) {
    if (!std::isfinite(value) || value <= -2147483648.0 || value >= 4294967296.0) {
        return 0;
    }
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(value));
}

}  // namespace

void buildPeriodTable(float tuning) {
    if (tuning == 0.0f) {
        for (int octave = 0; octave < 8; ++octave) {
            for (int note = 0; note < 12; ++note) {
                PeriodTable[12 * octave + note] = OctaveBase[note] >> octave;
            }
        }
        PeriodTable[96] = 0;
        return;
    }
    std::fesetround(FE_TONEAREST);
    const double semitone = std::bit_cast<float>(kSemitoneBits);
    double power = 1.0;
    for (int i = 0; i < kPeriodTableSize; ++i) {
        PeriodTable[i] = toPeriod(std::nearbyint(static_cast<double>(tuning) / power));
        power *= semitone;
    }
}

std::uint32_t notePeriod(std::uint32_t index) {
    index &= 0x7F;
    while (index > 96) {
        index -= 12;
    }
    return PeriodTable[index];
}
