// The tone period of every note index: octave table or geometric table.
#include "music/period_table.h"

#include "music/bit_cast.h"
#include <cmath>

namespace {

const std::uint32_t OctaveBase[12] = {3832, 3600, 3424, 3200, 3032, 2856, 2696, 2544, 2400, 2272, 2136, 2016};

// The 32-bit float nearest the twelfth root of 2.
constexpr std::uint32_t kSemitoneBits = 0x3F879C7D;

// The quotient rounded to the nearest integer, ties to even, as the unsigned period it is stored
// as. The rounding is done here rather than by the floating-point environment, so that no
// rounding mode another thread set can change the table. Values no period can take (negative,
// too large, not a number) come from tunings no song table holds and give 0.
std::uint32_t toPeriod(double quotient) {
    if (!std::isfinite(quotient) || quotient <= -2147483648.0 || quotient >= 4294967295.0) {
        return 0;
    }
    double whole = std::floor(quotient);
    double fraction = quotient - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) {
        whole += 1.0;
    }
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(whole));
}

}  // namespace

void buildPeriodTable(std::uint32_t (&table)[kPeriodTableSize], float tuning) {
    if (tuning == 0.0f) {
        for (int octave = 0; octave < 8; ++octave) {
            for (int note = 0; note < 12; ++note) {
                table[12 * octave + note] = OctaveBase[note] >> octave;
            }
        }
        table[96] = 0;
        return;
    }
    const double semitone = bitCast<float>(kSemitoneBits);
    double power = 1.0;
    for (int i = 0; i < kPeriodTableSize; ++i) {
        table[i] = toPeriod(static_cast<double>(tuning) / power);
        power *= semitone;
    }
}

std::uint32_t notePeriod(const std::uint32_t (&table)[kPeriodTableSize], std::uint32_t index) {
    index &= 0x7F;
    while (index > 96) {
        index -= 12;
    }
    return table[index];
}
