// Exact integer square roots for the letter shapes, independent of any floating-point mode.
#pragma once

#include <cstdint>

// The largest k with k * k <= n.
constexpr std::uint32_t floorSqrt(std::uint32_t n) {
    std::uint32_t root = 0;
    std::uint32_t bit = 1u << 30;
    while (bit > n) {
        bit >>= 2;
    }
    while (bit != 0) {
        if (n >= root + bit) {
            n -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
        bit >>= 2;
    }
    return root;
}

// The smallest k with 16 * k * k >= n, that is the ceiling of sqrt(n) / 4.
constexpr std::uint32_t ceilQuarterSqrt(std::uint32_t n) {
    std::uint32_t k = floorSqrt(n) / 4;
    if (16 * k * k < n) {
        ++k;
    }
    return k;
}
