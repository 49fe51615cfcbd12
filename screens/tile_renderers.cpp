// The tile renderers: integer plasma, bricks, ladder, bar, flow wave and sparkle, animated from
// frameClock.
#include "screens/tile_renderers.h"

#include <initializer_list>

#include "display/layers.h"
#include "screens/lookup_tables.h"
#include "screens/tile_tables.h"

namespace {

inline std::uint32_t sine(std::uint32_t index) { return SineTable[index & 1023]; }

inline std::uint32_t* cellRow(std::uint32_t* p, std::int32_t pitch, int r) { return pixelAt(p, pitch, 0, r); }

inline void setRow(std::uint32_t* row, int from, int to, std::uint32_t colour) {
    for (int c = from; c <= to; ++c) {
        row[c] = colour;
    }
}

}  // namespace

void drawTileBase(std::uint32_t* p, std::int32_t pitch, int j, int i) {
    const std::uint32_t t = frameClock;
    // The column term is the same on every row of the cell.
    const std::uint32_t columnBase = 21 * static_cast<std::uint32_t>(j) + (t >> 17);
    std::uint32_t columnWave[kCellWidth];
    for (int c = 0; c < kCellWidth; ++c) {
        columnWave[c] = sine(columnBase + static_cast<std::uint32_t>(c));
    }
    for (int r = 0; r < kCellHeight; ++r) {
        const std::uint32_t e = sine(20 * static_cast<std::uint32_t>(i) + static_cast<std::uint32_t>(r) - (t >> 16));
        const std::uint32_t red = SineTable[e >> 24] >> 26;
        std::uint32_t* row = cellRow(p, pitch, r);
        for (int c = 0; c < kCellWidth; ++c) {
            const std::uint32_t blue = (SineTable[(columnWave[c] + e) >> 22] >> 21) & 63;
            row[c] = red << 16 | blue;
        }
    }
}

void drawBlockTile(std::uint32_t* p, std::int32_t pitch, int j, int i) {
    const std::uint32_t t = frameClock;
    for (int r = 0; r < kCellHeight; ++r) {
        const std::uint32_t w = (t >> 17) + 3 * static_cast<std::uint32_t>(j) + static_cast<std::uint32_t>(r) + 1;
        const std::uint32_t v = 3 * static_cast<std::uint32_t>(i) - (t >> 18) + static_cast<std::uint32_t>(r) + 1;
        const std::uint32_t red = 0x80 | ((SineTable[sine(w + v) >> 24] >> 24) & 0xFE);
        const std::uint32_t sv = sine(v);
        std::uint32_t* row = cellRow(p, pitch, r);
        for (int c = 0; c < kCellWidth; ++c) {
            const std::uint32_t green =
                0x60 | ((SineTable[(sine(w + static_cast<std::uint32_t>(c)) - sv) >> 24] >> 24) & 0xFE);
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
    constexpr std::uint32_t brick = 0xCF2020;
    constexpr std::uint32_t joint = 0;
    for (int r = 0; r < kCellHeight; ++r) {
        std::uint32_t* row = cellRow(p, pitch, r);
        if (r % 5 == 4) {
            setRow(row, 0, kCellWidth - 1, joint);
            continue;
        }
        // Courses alternate: joints at columns 5, 12, 19, then at 1, 8, 15.
        const int firstJoint = (r / 5) % 2 == 0 ? 5 : 1;
        for (int c = 0; c < kCellWidth; ++c) {
            row[c] = (c - firstJoint) % 7 == 0 && c >= firstJoint ? joint : brick;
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
    const std::uint32_t base = (frameClock >> 15) - 20 * static_cast<std::uint32_t>(i) + 31;
    for (int r = 0; r < kCellHeight; ++r) {
        std::uint32_t* row = cellRow(p, pitch, r);
        const std::uint32_t rowBase = base - static_cast<std::uint32_t>(r);
        for (int c = 0; c < kCellWidth; ++c) {
            const auto bend = static_cast<std::uint32_t>(c < 10 ? 10 - c : c - 10);
            row[c] += FlowWaveTable[(rowBase - bend) & 127];
        }
    }
    // Built after the first overlay's additions, so that overlay adds nothing.
    if (FlowWaveTable[63] == 0) {
        buildFlowWaveTable();
    }
}

void drawBarTop(std::uint32_t* p, std::int32_t pitch) {
    setRow(cellRow(p, pitch, 0), 0, kCellWidth - 1, 0x888820);
    setRow(cellRow(p, pitch, 1), 0, kCellWidth - 1, 0xFFFF88);
    setRow(cellRow(p, pitch, 2), 0, kCellWidth - 1, 0x888820);
}

void drawSparkle(std::uint32_t* p, std::int32_t pitch, int j, int i) {
    const std::uint32_t t = frameClock;
    const auto uj = static_cast<std::uint32_t>(j);
    const auto ui = static_cast<std::uint32_t>(i);
    const std::uint8_t* red = SparkleTextures[((uj ^ ui) - (t >> 19)) & 15];
    const std::uint8_t* green = SparkleTextures[((t >> 18) + 4 * uj) & 15];
    const std::uint8_t* blue = SparkleTextures[(0 - 8 * ui - (t >> 20)) & 15];
    for (int r = 0; r < kCellHeight; ++r) {
        std::uint32_t* row = cellRow(p, pitch, r);
        const int offset = r * kSparkleSize;
        for (int c = 0; c < kCellWidth; ++c) {
            row[c] += static_cast<std::uint32_t>(red[offset + c]) << 16 |
                      static_cast<std::uint32_t>(green[offset + c]) << 8 | blue[offset + c];
        }
    }
    // Generated after the first sparkle's additions, so that sparkle adds nothing.
    if (SparkleTextures[0][10 * kSparkleSize + 10] == 0) {
        generateSparkleTextures();
    }
}
