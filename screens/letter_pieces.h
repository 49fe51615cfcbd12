// The pieces the title letters are built from: quarters of a thick ring (a disc of radius r with a
// hole of radius r/4), blocks, squared corners, strokes, a bar and a leg. Each halves the pixels
// it touches and ORs in the letter's colour.
#pragma once

#include <cstdint>

// Shades one piece of a letter whose centre pixel is at centre.
using ShadePiece = void (*)(std::uint32_t* centre, std::int32_t pitch, int r, std::uint32_t colour);

void ringUpperLeft(std::uint32_t* centre, std::int32_t pitch, int r, std::uint32_t colour);
void ringLowerLeft(std::uint32_t* centre, std::int32_t pitch, int r, std::uint32_t colour);
void ringUpperRight(std::uint32_t* centre, std::int32_t pitch, int r, std::uint32_t colour);
void ringLowerRight(std::uint32_t* centre, std::int32_t pitch, int r, std::uint32_t colour);
void blockUpperRight(std::uint32_t* centre, std::int32_t pitch, int r, std::uint32_t colour);
void blockLowerRight(std::uint32_t* centre, std::int32_t pitch, int r, std::uint32_t colour);
void squareUpperLeft(std::uint32_t* centre, std::int32_t pitch, int r, std::uint32_t colour);
void squareLowerLeft(std::uint32_t* centre, std::int32_t pitch, int r, std::uint32_t colour);
void barMiddle(std::uint32_t* centre, std::int32_t pitch, int r, std::uint32_t colour);
void stemLeft(std::uint32_t* centre, std::int32_t pitch, int r, std::uint32_t colour);
void stemRight(std::uint32_t* centre, std::int32_t pitch, int r, std::uint32_t colour);
void legLowerRight(std::uint32_t* centre, std::int32_t pitch, int r, std::uint32_t colour);
