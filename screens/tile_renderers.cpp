// The tile renderers: integer plasma, bricks, ladder, bar, flow wave and sparkle, animated from
// frameClock.
#include "screens/tile_renderers.h"

#include <initializer_list>

#include "core/layers.h"
#include "screens/cell_rows.h"
#include "screens/lookup_tables.h"
#include "screens/tile_tables.h"

namespace {

inline std::uint32_t sine(std::uint32_t index) {
    return screensState().SineTable[index & 1023];
}

inline std::uint32_t* cellRow(std::uint32_t* p, std::int32_t pitch, int r) {
    return pixelAt(p, pitch, 0, r);
}

inline void setRow(std::uint32_t* row, int from, int to, std::uint32_t colour) {
    for (int c = from; c <= to; ++c) {
        row[c] = colour;
    }
}

// The blue of the plasma at (u, v) is bits 21 to 26 of SineTable[(S[u] + S[v]) >> 22], S being the
// sine table with its index masked: u = 21 j + c + (frameClock >> 17), v = 20 i + r - (frameClock >> 16).
// Its rows are made here the first time they are needed, each with its first 32 bytes repeated at
// the end so that a cell row never wraps; all are made again once the sine table has changed
// (before the tables are built it is all zeros). The rows are ScreensState::plasmaBlue.
const std::uint8_t* plasmaBlueRow(std::uint32_t v) {
    if (screensState().plasmaBlue.madeFrom != screensState().SineTable[256]) {
        for (bool& made : screensState().plasmaBlue.made) {
            made = false;
        }
        screensState().plasmaBlue.madeFrom = screensState().SineTable[256];
    }
    std::uint8_t* row = screensState().plasmaBlue.rows[v];
    if (!screensState().plasmaBlue.made[v]) {
        const std::uint32_t e = screensState().SineTable[v];
        for (int u = 0; u < kPlasmaRowBytes; ++u) {
            row[u] = static_cast<std::uint8_t>(
                (screensState().SineTable[(sine(static_cast<std::uint32_t>(u)) + e) >> 22] >> 21) & 63);
        }
        screensState().plasmaBlue.made[v] = true;
    }
    return row;
}

// Courses alternate: joints at columns 5, 12, 19, then at 1, 8, 15; every fifth row is a joint.
struct BrickCell {
    std::uint32_t pixels[kCellHeight][kCellWidth];
};
constexpr BrickCell makeBrickCell() {
    constexpr std::uint32_t brick = 0xCF2020;
    constexpr std::uint32_t joint = 0;
    BrickCell cell{};
    for (int r = 0; r < kCellHeight; ++r) {
        const int firstJoint = (r / 5) % 2 == 0 ? 5 : 1;
        for (int c = 0; c < kCellWidth; ++c) {
            const bool isJoint = r % 5 == 4 || ((c - firstJoint) % 7 == 0 && c >= firstJoint);
            cell.pixels[r][c] = isJoint ? joint : brick;
        }
    }
    return cell;
}
constexpr BrickCell kBrickCell = makeBrickCell();

}  // namespace

void drawTileBase(std::uint32_t* p, std::int32_t pitch, int j, int i) {
    const std::uint32_t t = coreState().frameClock;
    const std::uint32_t u = (21 * static_cast<std::uint32_t>(j) + (t >> 17)) & 1023;
    const std::uint8_t* blue[kCellHeight];
    std::uint32_t red[kCellHeight];
    for (int r = 0; r < kCellHeight; ++r) {
        const std::uint32_t v = (20 * static_cast<std::uint32_t>(i) + static_cast<std::uint32_t>(r) - (t >> 16)) & 1023;
        red[r] = (screensState().SineTable[screensState().SineTable[v] >> 24] >> 26) << 16;
        blue[r] = plasmaBlueRow(v) + u;
    }
    cellRows().widenCell(p, pitch, blue, red);
}

void drawBlockTile(std::uint32_t* p, std::int32_t pitch, int j, int i) {
    const std::uint32_t t = coreState().frameClock;
    for (int r = 0; r < kCellHeight; ++r) {
        const std::uint32_t w = (t >> 17) + 3 * static_cast<std::uint32_t>(j) + static_cast<std::uint32_t>(r) + 1;
        const std::uint32_t v = 3 * static_cast<std::uint32_t>(i) - (t >> 18) + static_cast<std::uint32_t>(r) + 1;
        const std::uint32_t red = 0x80 | ((screensState().SineTable[sine(w + v) >> 24] >> 24) & 0xFE);
        const std::uint32_t sv = sine(v);
        std::uint32_t* row = cellRow(p, pitch, r);
        for (int c = 0; c < kCellWidth; ++c) {
            const std::uint32_t green =
                0x60 | ((screensState().SineTable[(sine(w + static_cast<std::uint32_t>(c)) - sv) >> 24] >> 24) & 0xFE);
            row[c] = red << 16 | green << 8 | 0x60;
        }
        row[0] >>= 1;
        row[kCellWidth - 1] >>= 1;
    }
    for (const int r : {0, kCellHeight - 1}) {
        std::uint32_t* row = cellRow(p, pitch, r);
        for (int c = 0; c < kCellWidth; ++c) {
            row[c] >>= 1;
        }
    }
}

void drawBrickTile(std::uint32_t* p, std::int32_t pitch) {
    for (int r = 0; r < kCellHeight; ++r) {
        std::uint32_t* row = cellRow(p, pitch, r);
        for (int c = 0; c < kCellWidth; ++c) {
            row[c] = kBrickCell.pixels[r][c];
        }
    }
}

void drawLadder(std::uint32_t* p, std::int32_t pitch) {
    constexpr std::uint32_t dark = 0x707070;
    constexpr std::uint32_t light = 0xA0A0A0;
    for (int r = 0; r < kCellHeight; ++r) {
        std::uint32_t* row = cellRow(p, pitch, r);
        row[1] = row[3] = row[17] = row[19] = dark;
        row[2] = row[18] = light;
    }
    for (const int top : {4, 14}) {
        setRow(cellRow(p, pitch, top), 3, 17, dark);
        setRow(cellRow(p, pitch, top + 1), 3, 17, light);
        setRow(cellRow(p, pitch, top + 2), 3, 17, dark);
    }
}

void drawFlowOverlay(std::uint32_t* p, std::int32_t pitch, int i) {
    const std::uint32_t base = (coreState().frameClock >> 15) - 20 * static_cast<std::uint32_t>(i) + 31;
    // Pixel (r, c) adds the wave at base - r - |c - 10|, so the cell reads thirty entries: wave[k]
    // is the one at base - k, falling[m] the same backwards, and each row takes two runs of them.
    constexpr int kSpan = kCellHeight + 10;
    std::uint32_t wave[kSpan];
    std::uint32_t falling[kSpan];
    for (int k = 0; k < kSpan; ++k) {
        wave[k] = screensState().FlowWaveTable[(base - static_cast<std::uint32_t>(k)) & 127];
        falling[kSpan - 1 - k] = wave[k];
    }
    cellRows().addWaveCell(p, pitch, wave, falling);
    // Built after the first overlay's additions, so that overlay adds nothing.
    if (screensState().FlowWaveTable[63] == 0) {
        buildFlowWaveTable();
    }
}

void drawBarTop(std::uint32_t* p, std::int32_t pitch) {
    setRow(cellRow(p, pitch, 0), 0, kCellWidth - 1, 0x888820);
    setRow(cellRow(p, pitch, 1), 0, kCellWidth - 1, 0xFFFF88);
    setRow(cellRow(p, pitch, 2), 0, kCellWidth - 1, 0x888820);
}

void drawSparkle(std::uint32_t* p, std::int32_t pitch, int j, int i) {
    const std::uint32_t t = coreState().frameClock;
    const auto uj = static_cast<std::uint32_t>(j);
    const auto ui = static_cast<std::uint32_t>(i);
    const std::uint8_t* red = screensState().SparkleTextures[((uj ^ ui) - (t >> 19)) & 15];
    const std::uint8_t* green = screensState().SparkleTextures[((t >> 18) + 4 * uj) & 15];
    const std::uint8_t* blue = screensState().SparkleTextures[(0 - 8 * ui - (t >> 20)) & 15];
    cellRows().addBytesCell(p, pitch, red, green, blue);
    // Generated after the first sparkle's additions, so that sparkle adds nothing.
    if (screensState().SparkleTextures[0][10 * kSparkleSize + 10] == 0) {
        generateSparkleTextures();
    }
}
