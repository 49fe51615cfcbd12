// The pieces the title letters are built from: quarters of a thick ring (a disc of radius r with a
// hole of radius r/4), blocks, squared corners, strokes, a bar and a leg. Each lists the rows it
// shades; shading halves a pixel and ORs in the letter's colour.
#pragma once

#include <cstdint>

// Columns from..to (both included) of row dy, all relative to the letter's centre.
struct LetterSpan {
    std::int16_t dy;
    std::int16_t from;
    std::int16_t to;
};

// The rows a letter's pieces shade, in the order they shade them: room for five pieces of a
// letter of radius up to kMaxLetterRadius.
inline constexpr int kMaxLetterRadius = 63;
struct LetterSpans {
    LetterSpan spans[5 * (kMaxLetterRadius + 1)];
    int count = 0;
    void add(int dy, int from, int to) {
        spans[count++] = {static_cast<std::int16_t>(dy), static_cast<std::int16_t>(from),
                          static_cast<std::int16_t>(to)};
    }
};

// Lists the rows of one piece of a letter of radius r (at most kMaxLetterRadius).
using ShadePiece = void (*)(LetterSpans& spans, int r);

void ringUpperLeft(LetterSpans& spans, int r);
void ringLowerLeft(LetterSpans& spans, int r);
void ringUpperRight(LetterSpans& spans, int r);
void ringLowerRight(LetterSpans& spans, int r);
void blockUpperRight(LetterSpans& spans, int r);
void blockLowerRight(LetterSpans& spans, int r);
void squareUpperLeft(LetterSpans& spans, int r);
void squareLowerLeft(LetterSpans& spans, int r);
void barMiddle(LetterSpans& spans, int r);
void stemLeft(LetterSpans& spans, int r);
void stemRight(LetterSpans& spans, int r);
void legLowerRight(LetterSpans& spans, int r);
