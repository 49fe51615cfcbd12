// The title letters: their recipes, sizes, positions and colours.
#include "screens/circles_layer.h"

#include "core/layers.h"
#include "platform/platform.h"
#include "screens/lookup_tables.h"

namespace {

constexpr ShadeLetter letterC{0, {ringUpperLeft, ringLowerLeft, blockUpperRight, blockLowerRight, nullptr}};
constexpr ShadeLetter letterO{0, {ringUpperLeft, ringLowerLeft, ringUpperRight, ringLowerRight, nullptr}};
constexpr ShadeLetter letterD{0, {squareUpperLeft, squareLowerLeft, ringUpperRight, ringLowerRight, nullptr}};
constexpr ShadeLetter letterE{0, {ringUpperLeft, ringLowerLeft, blockUpperRight, blockLowerRight, barMiddle}};
constexpr ShadeLetter letterN{0, {ringUpperLeft, stemLeft, ringUpperRight, stemRight, nullptr}};
constexpr ShadeLetter letterR{0, {ringUpperLeft, stemLeft, ringUpperRight, legLowerRight, nullptr}};

struct TitleRow {
    int first;  // first record of the row
    int count;
    int lo;      // position of the row's first letter, in steps of 100 pixels from column 370
    int step;    // phase distance between neighbouring letters
    int factor;  // how far the letter's top rises with its radius
    int baseRow;
};
constexpr TitleRow kTitleRows[2] = {{0, 4, -2, 651, 4, 240}, {4, 6, -3, 938, 3, 340}};

// A colour with each channel 0x00 or 0x80 from the processor's time-stamp counter.
std::uint32_t pickColour() {
    const std::uint64_t stamp = platform::process().readTimeStampCounter();
    const std::uint64_t product = (stamp & 0xFFFFFFFF) * (stamp >> 32);
    return (static_cast<std::uint32_t>(product) ^ static_cast<std::uint32_t>(product >> 32)) & 0x808080;
}

constexpr std::array<ShadeLetter, 10> kStartLetters = {letterN, letterO, letterO, letterN, letterD,
                                                       letterE, letterC, letterR, letterE, letterE};

}  // namespace

std::array<ShadeLetter, 10> startShadeLetters() {
    return kStartLetters;
}

void drawShadeLetter(std::uint32_t* centre, std::int32_t pitch, int r, const ShadeLetter& letter) {
    for (const ShadePiece piece : letter.pieces) {
        if (piece != nullptr) {
            piece(centre, pitch, r, letter.colour);
        }
    }
}

int letterRadius(int j, int k, std::uint32_t t) {
    const TitleRow& row = kTitleRows[j];
    const std::uint32_t index = (static_cast<std::uint32_t>(row.step * (row.lo + k)) + 11 * t) & 1023;
    return static_cast<int>(screensState().SineTable[index] >> 27) + 28;
}

void circlesLayer(std::uint32_t* pixels, std::int32_t pitch) {
    const std::uint32_t t = coreState().frameClock >> 16;
    for (int j = 0; j < 2; ++j) {
        const TitleRow& row = kTitleRows[j];
        for (int k = 0; k < row.count; ++k) {
            ShadeLetter& letter = screensState().shadeLetters[row.first + k];
            const int r = letterRadius(j, k, t);
            const int cx = 370 + 100 * (row.lo + k);
            // The letter rises as it grows.
            const int cy = row.baseRow - row.factor * r + r;
            if (letter.colour == 0 || r == 28) {
                letter.colour = pickColour();
            }
            drawShadeLetter(pixelAt(pixels, pitch, cx, cy), pitch, r, letter);
        }
    }
}
