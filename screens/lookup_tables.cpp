// The sine and inverse-distance tables, computed once in double precision.
#include "screens/lookup_tables.h"

#include <cmath>
#include <numbers>

void buildLookupTables() {
    // llround rounds the same whatever rounding mode the floating-point unit is in; ties cannot
    // occur for these values except at the exact slots 0 and 512.
    for (int i = 0; i < 1024; ++i) {
        const double value = std::sin(std::numbers::pi * i / 1024.0) * 4294967295.0;
        screensState().SineTable[i] = static_cast<std::uint32_t>(std::llround(value));
    }
    std::int32_t* slot = screensState().InvDistTable;
    for (int dy = 240; dy >= 0; --dy) {
        for (int dx = 320; dx >= 1; --dx) {
            const double distance = std::sqrt(static_cast<double>(dx * dx + dy * dy));
            *slot++ = static_cast<std::int32_t>(std::llround(16777216.0 / distance));
        }
    }
}
