// Clock calibration arithmetic.
#include "app/clock_calibration.h"

#include <gtest/gtest.h>

namespace {

TEST(ClockCalibration, CyclesPerMicrosecondOverTwentyMilliseconds) {
    // A 10 MHz counter over 20 ms (200000 ticks) and 20,000,000 cycles: 1000 MHz.
    EXPECT_EQ(calibratedCyclesPerMicrosecond(10'000'000, 5, 100, 200'005, 20'000'100), 1000u);
    // The common 3.579545 MHz counter and a 2.4 GHz processor, truncated.
    EXPECT_EQ(calibratedCyclesPerMicrosecond(3'579'545, 0, 0, 71'591, 48'000'000), 2400u);
}

TEST(ClockCalibration, TimeStampWrapsModulo32Bits) {
    // The low 32 bits wrapped between the two reads.
    EXPECT_EQ(calibratedCyclesPerMicrosecond(10'000'000, 0, 0xFFFF0000u, 200'000, 0xFFFF0000u + 20'000'000u), 1000u);
}

TEST(ClockCalibration, NeverZero) {
    EXPECT_EQ(calibratedCyclesPerMicrosecond(10'000'000, 0, 7, 200'000, 7), 1u);     // a pinned counter
    EXPECT_EQ(calibratedCyclesPerMicrosecond(10'000'000, 0, 0, 0, 20'000'000), 1u);  // no time passed
    EXPECT_EQ(calibratedCyclesPerMicrosecond(0, 0, 0, 200'000, 20'000'000), 1u);     // no frequency
}

}  // namespace
