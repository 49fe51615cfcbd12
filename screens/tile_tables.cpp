// Building the flow wave colours and the sparkle pages from the sine table.
#include "screens/tile_tables.h"

#include "screens/lookup_tables.h"

namespace {
// A slot of the sine table with an unreduced index: past the end counts as 0.
std::uint32_t sineOrZero(std::uint32_t index) {
    return index < 1024 ? screensState().SineTable[index] : 0;
}
}  // namespace

void buildFlowWaveTable() {
    for (std::uint32_t m = 0; m < 64; ++m) {
        const std::uint32_t red = sineOrZero(16 * m) >> 26;
        const std::uint32_t green = sineOrZero(24 * m) >> 26;
        const std::uint32_t blue = sineOrZero(32 * m) >> 26;
        screensState().FlowWaveTable[m] = red << 16 | green << 8 | blue;
    }
}

void generateSparkleTextures() {
    for (int m = kSparklePages - 1; m >= 0; --m) {
        std::uint8_t* page = screensState().SparkleTextures[m];
        for (std::uint32_t k = 512; k >= 32; k -= 32) {
            const std::uint32_t u = screensState().SineTable[k] >> 16;                 // about 65535 sin
            const std::uint32_t v = screensState().SineTable[(k - 512) & 1023] >> 16;  // about 65535 cos
            const auto a = static_cast<std::uint8_t>(
                screensState().SineTable[(64 * static_cast<std::uint32_t>(m) + k) & 1023] >> 25);
            for (std::uint32_t rho = 11; rho >= 1; --rho) {
                const int x = static_cast<int>((u * rho) >> 16);
                const int y = static_cast<int>((v * rho) >> 16);
                if (x + y > 10) {
                    continue;
                }
                page[(10 + y) * kSparkleSize + 10 + x] = a;
                page[(10 - y) * kSparkleSize + 10 - x] = a;
                page[(10 + x) * kSparkleSize + 10 - y] = a;
                page[(10 - x) * kSparkleSize + 10 + y] = a;
            }
        }
    }
}
