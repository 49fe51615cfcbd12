// The full game's figures: the runner's and the henchmen's 18x18 frames for each move, the
// crystals, and the opening and closing of a dug hole.
#pragma once

#include <cstdint>

#include "screens/runner_sprite.h"

enum class Figure : std::uint8_t { runner, henchman };

// The frames a figure has; every frame faces right (or, climbing, away) and is mirrored in code.
enum class Pose : std::uint8_t { stand, walk0, walk1, climb, hang, fall, dig, dead };
inline constexpr int kPoseCount = 8;

// The frame of a pose, rows bottom first like RunnerSprite; the runner's standing frame is
// RunnerSprite itself.
const SpritePixels& figureFrame(Figure figure, Pose pose);

// Draws a frame with its bottom-left pixel at (left, bottom), mirrored left to right when asked;
// 0 pixels are transparent.
void drawFigure(std::uint32_t* pixels, std::int32_t pitch, int left, int bottom, const SpritePixels& frame,
                bool mirrored);

// Draws a crystal over the cell at (j, i) of the grid, whose top-left pixel is cell: an outlined gem
// with a glint that comes and goes.
void drawCrystal(std::uint32_t* cell, std::int32_t pitch, int j, int i);

// Draws a hole over the cell's base tile: brick rows from firstBrickRow to lastBrickRow (inclusive,
// 0..19) are drawn with the brick pattern, the others keep what is there.
void drawHoleBricks(std::uint32_t* cell, std::int32_t pitch, int firstBrickRow, int lastBrickRow);
