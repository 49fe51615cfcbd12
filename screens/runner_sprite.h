// The runner figure drawn on a level's start cell, and its early-build variant with a dark frame.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kSpriteSize = 18;
using SpritePixels = std::array<std::uint32_t, kSpriteSize * kSpriteSize>;

// 0x00RRGGBB, rows bottom first (the first 18 pixels are the feet), each left to right;
// 0 is transparent.
extern const SpritePixels RunnerSprite;

// The sprite of the early build: the transparent pixels of the box's outermost ring hold
// near-black values from 0x060606 to 0x0D0D0D, so the figure shows inside a dark frame.
extern const SpritePixels EarlyRunnerSprite;
