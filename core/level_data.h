// The level format: 25 records of 30x20 cells, 3 bits per cell, five cells per 16-bit word.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kLevelCount = 25;
inline constexpr int kLevelColumns = 30;
inline constexpr int kLevelRows = 20;
inline constexpr int kLevelCells = kLevelColumns * kLevelRows;
inline constexpr int kLevelWords = kLevelCells / 5;

// Stored cell codes.
namespace cellCode {
inline constexpr std::uint8_t open = 0;
inline constexpr std::uint8_t block = 1;
inline constexpr std::uint8_t brick = 2;
inline constexpr std::uint8_t bar = 3;
inline constexpr std::uint8_t henchmanStart = 4;  // shown as an open cell
inline constexpr std::uint8_t runnerStart = 5;    // the first one is the start cell
inline constexpr std::uint8_t sparkle = 6;
inline constexpr std::uint8_t ladder = 7;
}  // namespace cellCode

// 120 little-endian 16-bit words; word w holds cells 5w to 5w + 4 in bits 14-12, 11-9, 8-6,
// 5-3 and 2-0; bit 15 is 0. Cells run row-major, 30 to a row, top row first.
struct LevelData {
    std::uint8_t bytes[kLevelWords * 2];
};
static_assert(sizeof(LevelData) == 240);

// Word w of a record.
constexpr std::uint16_t levelWord(const LevelData& level, int w) {
    return static_cast<std::uint16_t>(level.bytes[2 * w] | level.bytes[2 * w + 1] << 8);
}

// The stored code of cell i (0..599).
constexpr std::uint8_t levelCell(const LevelData& level, int i) {
    return static_cast<std::uint8_t>(levelWord(level, i / 5) >> (12 - 3 * (i % 5)) & 7);
}
