// The tile renderers: integer plasma, bricks, ladder, bar, flow wave and sparkle, animated from
// frameClock.
#include "screens/tile_renderers.h"

#include <initializer_list>

#include "core/layers.h"
#include "core/level_data.h"
#include "screens/cell_rows.h"
#include "screens/processor_features.h"
#include "screens/lookup_tables.h"
#include "screens/tile_tables.h"

#if SCREENS_X86_PATHS
#include <immintrin.h>
#endif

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

constexpr std::uint32_t kLadderDark = 0x707070;
constexpr std::uint32_t kLadderLight = 0xA0A0A0;
constexpr std::uint32_t kBarRows[3] = {0x888820, 0xFFFF88, 0x888820};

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
    constexpr std::uint32_t dark = kLadderDark;
    constexpr std::uint32_t light = kLadderLight;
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
    for (int r = 0; r < 3; ++r) {
        setRow(cellRow(p, pitch, r), 0, kCellWidth - 1, kBarRows[r]);
    }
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

// ---- The grid, one scan line at a time.
//
// Cell by cell, the renderers write a cell's plasma and then add the flow wave and the sparkle to
// it in the picture, twenty short rows apart, reading the plasma's rows twenty at a time. Here each
// scan line of the grid is drawn from left to right: the work every cell of a line shares (the
// plasma's red and its blue row, the flow wave's line) is done once per line, each pixel is
// composed in registers and stored once, and the picture is written and the plasma rows are read
// in order. The sums are the same 32-bit sums in another order, so the pixels are the same.

namespace {

#if defined(__GNUC__)
#define GRID_INLINE __attribute__((always_inline)) inline
#else
#define GRID_INLINE inline
#endif

// The kinds with renderers.
constexpr std::uint8_t kGridKinds[] = {tileKind::open,   tileKind::block, tileKind::brick, tileKind::sparkle,
                                       tileKind::ladder, tileKind::flow,  tileKind::bar,   tileKind::sparkleInFlow};

// What the cells of one grid row read, for every scan line of it.
struct GridRow {
    // The row's runs of cells of one kind, left to right, so that a line chooses a renderer once
    // for each run and writes the picture in order (a kind without renderers has no run and is left
    // alone).
    struct Run {
        std::uint8_t kind;
        std::uint8_t first;
        std::uint8_t end;
    };
    int runCount;
    Run runs[kLevelColumns];
    // The first of the cell's plasma bytes in a blue row.
    std::uint32_t plasmaColumn[kLevelColumns];
    // The red, green and blue sparkle pages of a sparkle cell.
    const std::uint8_t* sparklePages[kLevelColumns][3];
    // A block's two angles at its row 0.
    std::uint32_t blockAcross[kLevelColumns];
    std::uint32_t blockDown;
    // green << 8 of a block pixel, by the top byte of the difference of the two sines.
    const std::uint32_t* blockGreen;
    // The sine table with its first 32 entries repeated at the end, so that a block row's 21 sines
    // are one run.
    const std::uint32_t* blockSines;
};

// What the cells of one scan line (row r of their cells) read.
struct GridLine {
    int r;
    std::uint32_t red;
    const std::uint8_t* blue;  // null when no cell of the grid row shows the plasma
    std::uint32_t flow[kCellWidth];
};

GRID_INLINE std::uint32_t sparkleAddend(const std::uint8_t* const* pages, int at) {
    return static_cast<std::uint32_t>(pages[0][at]) << 16 | static_cast<std::uint32_t>(pages[1][at]) << 8 |
           pages[2][at];
}

// A block's row r: its red and the start of its run of sines, then the greens by Rows.
template <class Rows>
GRID_INLINE void blockRow(std::uint32_t* out, const GridRow& row, int j, int r) {
    const std::uint32_t* sineTable = screensState().SineTable;
    const std::uint32_t w = row.blockAcross[j] + static_cast<std::uint32_t>(r);
    const std::uint32_t v = row.blockDown + static_cast<std::uint32_t>(r);
    const std::uint32_t red = 0x80 | ((sineTable[sine(w + v) >> 24] >> 24) & 0xFE);
    const int shift = r == 0 || r == kCellHeight - 1 ? 1 : 0;
    Rows::block(out, row.blockSines + (w & 1023), sine(v), red << 16 | 0x60, row.blockGreen, shift);
}

GRID_INLINE void ladderRails(std::uint32_t* out, int r) {
    out[1] = kLadderDark;
    out[2] = kLadderLight;
    out[kCellWidth - 3] = kLadderLight;
    out[kCellWidth - 2] = kLadderDark;
    const int fromRung = r >= 14 ? r - 14 : r - 4;
    if (fromRung >= 0 && fromRung < 3) {
        const std::uint32_t rung = fromRung == 1 ? kLadderLight : kLadderDark;
        for (int c = 3; c <= 17; ++c) {
            out[c] = rung;
        }
    } else {
        out[3] = kLadderDark;
        out[17] = kLadderDark;
    }
}

// The pixel rows a line's cells are made of, one cell row (21 pixels) each, for the plain loops.
struct PlainCellRows {
    static void plasma(std::uint32_t* out, const std::uint8_t* blue, std::uint32_t red) {
        for (int c = 0; c < kCellWidth; ++c) {
            out[c] = red | blue[c];
        }
    }
    static void plasmaFlow(std::uint32_t* out, const std::uint8_t* blue, std::uint32_t red, const std::uint32_t* flow) {
        for (int c = 0; c < kCellWidth; ++c) {
            out[c] = (red | blue[c]) + flow[c];
        }
    }
    static void plasmaSparkle(std::uint32_t* out, const std::uint8_t* blue, std::uint32_t red,
                              const std::uint8_t* const* pages, int at) {
        for (int c = 0; c < kCellWidth; ++c) {
            out[c] = (red | blue[c]) + sparkleAddend(pages, at + c);
        }
    }
    static void plasmaFlowSparkle(std::uint32_t* out, const std::uint8_t* blue, std::uint32_t red,
                                  const std::uint32_t* flow, const std::uint8_t* const* pages, int at) {
        for (int c = 0; c < kCellWidth; ++c) {
            out[c] = (red | blue[c]) + flow[c] + sparkleAddend(pages, at + c);
        }
    }
    static void copy(std::uint32_t* out, const std::uint32_t* from) {
        for (int c = 0; c < kCellWidth; ++c) {
            out[c] = from[c];
        }
    }
    static void fill(std::uint32_t* out, std::uint32_t colour) {
        for (int c = 0; c < kCellWidth; ++c) {
            out[c] = colour;
        }
    }
    // out[c] = (high | green[(sines[c] - across) >> 24]) >> shift, the first and last pixels
    // shifted once more (the block's rim).
    static void block(std::uint32_t* out, const std::uint32_t* sines, std::uint32_t across, std::uint32_t high,
                      const std::uint32_t* green, int shift) {
        for (int c = 0; c < kCellWidth; ++c) {
            const int rim = c == 0 || c == kCellWidth - 1 ? 1 : 0;
            out[c] = (high | green[(sines[c] - across) >> 24]) >> (shift + rim);
        }
    }
};

// One scan line of the grid, its cells' rows made by Rows, run by run.
template <class Rows>
void drawGridLineWith(std::uint32_t* line0, const GridRow& row, const GridLine& line) {
    const int r = line.r;
    const int at = r * kSparkleSize;
    for (int n = 0; n < row.runCount; ++n) {
        const GridRow::Run run = row.runs[n];
        auto cells = [&](auto draw) {
            for (int j = run.first; j < run.end; ++j) {
                draw(line0 + kCellWidth * j, j);
            }
        };
        switch (run.kind) {
        case tileKind::open:
            cells([&](std::uint32_t* out, int j) { Rows::plasma(out, line.blue + row.plasmaColumn[j], line.red); });
            break;
        case tileKind::block:
            cells([&](std::uint32_t* out, int j) { blockRow<Rows>(out, row, j, r); });
            break;
        case tileKind::brick:
            cells([&](std::uint32_t* out, int) { Rows::copy(out, kBrickCell.pixels[r]); });
            break;
        case tileKind::sparkle:
            cells([&](std::uint32_t* out, int j) {
                Rows::plasmaSparkle(out, line.blue + row.plasmaColumn[j], line.red, row.sparklePages[j], at);
            });
            break;
        case tileKind::ladder:
            cells([&](std::uint32_t* out, int j) {
                Rows::plasma(out, line.blue + row.plasmaColumn[j], line.red);
                ladderRails(out, r);
            });
            break;
        case tileKind::flow:
            cells([&](std::uint32_t* out, int j) {
                Rows::plasmaFlow(out, line.blue + row.plasmaColumn[j], line.red, line.flow);
            });
            break;
        case tileKind::bar:
            if (r < 3) {
                cells([&](std::uint32_t* out, int) { Rows::fill(out, kBarRows[r]); });
            } else {
                cells([&](std::uint32_t* out, int j) {
                    Rows::plasmaFlow(out, line.blue + row.plasmaColumn[j], line.red, line.flow);
                });
            }
            break;
        default:  // tileKind::sparkleInFlow
            cells([&](std::uint32_t* out, int j) {
                Rows::plasmaFlowSparkle(out, line.blue + row.plasmaColumn[j], line.red, line.flow, row.sparklePages[j],
                                        at);
            });
            break;
        }
    }
}

// The line drawers are flattened: every row maker is inlined, so a cell row is one straight run
// of loads, additions and stores, each pixel stored once.
#if defined(__GNUC__)
#define GRID_LINE __attribute__((flatten))
#else
#define GRID_LINE
#endif

GRID_LINE void drawGridLinePlain(std::uint32_t* out, const GridRow& row, const GridLine& line) {
    drawGridLineWith<PlainCellRows>(out, row, line);
}

#if SCREENS_X86_PATHS

#define GRID_SSE2 __attribute__((target("sse2"))) static inline
#define GRID_AVX2 __attribute__((target("avx2"))) static inline

// SSE2: a cell row as six runs of four pixels, at 0, 4, 8, 12 from sixteen bytes and at 13, 17
// from eight bytes read at 13 (pixels 13..15 are stored twice, the same values).
struct Sse2CellRows {
    static void block(std::uint32_t* out, const std::uint32_t* sines, std::uint32_t across, std::uint32_t high,
                      const std::uint32_t* green, int shift) {
        PlainCellRows::block(out, sines, across, high, green, shift);
    }
    struct Runs {
        __m128i v[6];
    };
    GRID_SSE2 __m128i loadBytes8(const std::uint8_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }
    GRID_SSE2 __m128i loadBytes16(const std::uint8_t* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    }
    GRID_SSE2 __m128i loadWords(const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    // The 21 bytes at p as words.
    GRID_SSE2 Runs widen(const std::uint8_t* p) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i head = loadBytes16(p);
        const __m128i tail = _mm_unpacklo_epi8(loadBytes8(p + 13), zero);
        const __m128i low = _mm_unpacklo_epi8(head, zero);
        const __m128i high = _mm_unpackhi_epi8(head, zero);
        return {{_mm_unpacklo_epi16(low, zero), _mm_unpackhi_epi16(low, zero), _mm_unpacklo_epi16(high, zero),
                 _mm_unpackhi_epi16(high, zero), _mm_unpacklo_epi16(tail, zero), _mm_unpackhi_epi16(tail, zero)}};
    }
    GRID_SSE2 Runs plasmaRuns(const std::uint8_t* blue, std::uint32_t red) {
        const __m128i high = _mm_set1_epi32(static_cast<int>(red));
        Runs runs = widen(blue);
        for (__m128i& v : runs.v) {
            v = _mm_or_si128(v, high);
        }
        return runs;
    }
    // Blue and green bytes interleaved, then red and zero: the words blue | green << 8 | red << 16.
    GRID_SSE2 Runs sparkleRuns(const std::uint8_t* const* pages, int at) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i red = loadBytes16(pages[0] + at);
        const __m128i green = loadBytes16(pages[1] + at);
        const __m128i blue = loadBytes16(pages[2] + at);
        const __m128i blueGreen = _mm_unpacklo_epi8(blue, green);
        const __m128i blueGreenHigh = _mm_unpackhi_epi8(blue, green);
        const __m128i redZero = _mm_unpacklo_epi8(red, zero);
        const __m128i redZeroHigh = _mm_unpackhi_epi8(red, zero);
        const __m128i tailBlueGreen = _mm_unpacklo_epi8(loadBytes8(pages[2] + at + 13), loadBytes8(pages[1] + at + 13));
        const __m128i tailRedZero = _mm_unpacklo_epi8(loadBytes8(pages[0] + at + 13), zero);
        return {{_mm_unpacklo_epi16(blueGreen, redZero), _mm_unpackhi_epi16(blueGreen, redZero),
                 _mm_unpacklo_epi16(blueGreenHigh, redZeroHigh), _mm_unpackhi_epi16(blueGreenHigh, redZeroHigh),
                 _mm_unpacklo_epi16(tailBlueGreen, tailRedZero), _mm_unpackhi_epi16(tailBlueGreen, tailRedZero)}};
    }
    GRID_SSE2 void addWords(Runs& runs, const std::uint32_t* words) {
        constexpr int kAt[6] = {0, 4, 8, 12, 13, 17};
        for (int k = 0; k < 6; ++k) {
            runs.v[k] = _mm_add_epi32(runs.v[k], loadWords(words + kAt[k]));
        }
    }
    GRID_SSE2 void addRuns(Runs& runs, const Runs& more) {
        for (int k = 0; k < 6; ++k) {
            runs.v[k] = _mm_add_epi32(runs.v[k], more.v[k]);
        }
    }
    GRID_SSE2 void store(std::uint32_t* out, const Runs& runs) {
        constexpr int kAt[6] = {0, 4, 8, 12, 13, 17};
        for (int k = 0; k < 6; ++k) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + kAt[k]), runs.v[k]);
        }
    }

    GRID_SSE2 void plasma(std::uint32_t* out, const std::uint8_t* blue, std::uint32_t red) {
        store(out, plasmaRuns(blue, red));
    }
    GRID_SSE2 void plasmaFlow(std::uint32_t* out, const std::uint8_t* blue, std::uint32_t red,
                              const std::uint32_t* flow) {
        Runs runs = plasmaRuns(blue, red);
        addWords(runs, flow);
        store(out, runs);
    }
    GRID_SSE2 void plasmaSparkle(std::uint32_t* out, const std::uint8_t* blue, std::uint32_t red,
                                 const std::uint8_t* const* pages, int at) {
        Runs runs = plasmaRuns(blue, red);
        addRuns(runs, sparkleRuns(pages, at));
        store(out, runs);
    }
    GRID_SSE2 void plasmaFlowSparkle(std::uint32_t* out, const std::uint8_t* blue, std::uint32_t red,
                                     const std::uint32_t* flow, const std::uint8_t* const* pages, int at) {
        Runs runs = plasmaRuns(blue, red);
        addWords(runs, flow);
        addRuns(runs, sparkleRuns(pages, at));
        store(out, runs);
    }
    GRID_SSE2 void copy(std::uint32_t* out, const std::uint32_t* from) {
        Runs runs;
        constexpr int kAt[6] = {0, 4, 8, 12, 13, 17};
        for (int k = 0; k < 6; ++k) {
            runs.v[k] = loadWords(from + kAt[k]);
        }
        store(out, runs);
    }
    GRID_SSE2 void fill(std::uint32_t* out, std::uint32_t colour) {
        const __m128i v = _mm_set1_epi32(static_cast<int>(colour));
        store(out, {{v, v, v, v, v, v}});
    }
};

// AVX2: a cell row as three runs of eight pixels, at 0, 8 and 13 (13..15 stored twice, the same).
struct Avx2CellRows {
    static constexpr int kAt[3] = {0, 8, kCellWidth - 8};
    GRID_AVX2 __m256i widen8(const std::uint8_t* p) {
        return _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
    }
    GRID_AVX2 __m256i loadWords(const std::uint32_t* p) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    }
    GRID_AVX2 void store8(std::uint32_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
    GRID_AVX2 __m256i sparkle8(const std::uint8_t* red, const std::uint8_t* green, const std::uint8_t* blue) {
        return _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi32(widen8(red), 16), _mm256_slli_epi32(widen8(green), 8)),
                               widen8(blue));
    }
    // Every run is made before the first is stored: the stores may alias anything, and the
    // compiler would read the page pointers again after each.
    GRID_AVX2 void storeRuns(std::uint32_t* out, __m256i first, __m256i second, __m256i third) {
        store8(out + kAt[0], first);
        store8(out + kAt[1], second);
        store8(out + kAt[2], third);
    }

    GRID_AVX2 void plasma(std::uint32_t* out, const std::uint8_t* blue, std::uint32_t red) {
        const __m256i high = _mm256_set1_epi32(static_cast<int>(red));
        storeRuns(out, _mm256_or_si256(high, widen8(blue + kAt[0])), _mm256_or_si256(high, widen8(blue + kAt[1])),
                  _mm256_or_si256(high, widen8(blue + kAt[2])));
    }
    GRID_AVX2 void plasmaFlow(std::uint32_t* out, const std::uint8_t* blue, std::uint32_t red,
                              const std::uint32_t* flow) {
        const __m256i high = _mm256_set1_epi32(static_cast<int>(red));
        __m256i runs[3];
        for (int k = 0; k < 3; ++k) {
            runs[k] = _mm256_add_epi32(_mm256_or_si256(high, widen8(blue + kAt[k])), loadWords(flow + kAt[k]));
        }
        storeRuns(out, runs[0], runs[1], runs[2]);
    }
    GRID_AVX2 void plasmaSparkle(std::uint32_t* out, const std::uint8_t* blue, std::uint32_t red,
                                 const std::uint8_t* const* pages, int at) {
        const __m256i high = _mm256_set1_epi32(static_cast<int>(red));
        const std::uint8_t* red8 = pages[0] + at;
        const std::uint8_t* green8 = pages[1] + at;
        const std::uint8_t* blue8 = pages[2] + at;
        __m256i runs[3];
        for (int k = 0; k < 3; ++k) {
            const int c = kAt[k];
            runs[k] =
                _mm256_add_epi32(_mm256_or_si256(high, widen8(blue + c)), sparkle8(red8 + c, green8 + c, blue8 + c));
        }
        storeRuns(out, runs[0], runs[1], runs[2]);
    }
    GRID_AVX2 void plasmaFlowSparkle(std::uint32_t* out, const std::uint8_t* blue, std::uint32_t red,
                                     const std::uint32_t* flow, const std::uint8_t* const* pages, int at) {
        const __m256i high = _mm256_set1_epi32(static_cast<int>(red));
        const std::uint8_t* red8 = pages[0] + at;
        const std::uint8_t* green8 = pages[1] + at;
        const std::uint8_t* blue8 = pages[2] + at;
        __m256i runs[3];
        for (int k = 0; k < 3; ++k) {
            const int c = kAt[k];
            const __m256i plasma = _mm256_add_epi32(_mm256_or_si256(high, widen8(blue + c)), loadWords(flow + c));
            runs[k] = _mm256_add_epi32(plasma, sparkle8(red8 + c, green8 + c, blue8 + c));
        }
        storeRuns(out, runs[0], runs[1], runs[2]);
    }
    GRID_AVX2 void copy(std::uint32_t* out, const std::uint32_t* from) {
        for (const int c : kAt) {
            store8(out + c, loadWords(from + c));
        }
    }
    GRID_AVX2 void fill(std::uint32_t* out, std::uint32_t colour) {
        const __m256i v = _mm256_set1_epi32(static_cast<int>(colour));
        for (const int c : kAt) {
            store8(out + c, v);
        }
    }
    // The greens gathered eight at a time.
    GRID_AVX2 void block(std::uint32_t* out, const std::uint32_t* sines, std::uint32_t across, std::uint32_t high,
                         const std::uint32_t* green, int shift) {
        const __m256i acrossV = _mm256_set1_epi32(static_cast<int>(across));
        const __m256i highV = _mm256_set1_epi32(static_cast<int>(high));
        const __m256i shiftV = _mm256_set1_epi32(shift);
        // The rim's extra shift: pixel 0 is lane 0 of the first run, pixel 20 lane 7 of the last.
        const __m256i shifts[3] = {_mm256_add_epi32(shiftV, _mm256_setr_epi32(1, 0, 0, 0, 0, 0, 0, 0)), shiftV,
                                   _mm256_add_epi32(shiftV, _mm256_setr_epi32(0, 0, 0, 0, 0, 0, 0, 1))};
        __m256i runs[3];
        for (int k = 0; k < 3; ++k) {
            const __m256i index = _mm256_srli_epi32(_mm256_sub_epi32(loadWords(sines + kAt[k]), acrossV), 24);
            const __m256i greens = _mm256_i32gather_epi32(reinterpret_cast<const int*>(green), index, 4);
            runs[k] = _mm256_srlv_epi32(_mm256_or_si256(highV, greens), shifts[k]);
        }
        storeRuns(out, runs[0], runs[1], runs[2]);
    }
};

__attribute__((target("sse2"))) SCREENS_REALIGN_STACK GRID_LINE void drawGridLineSse2(std::uint32_t* out,
                                                                                      const GridRow& row,
                                                                                      const GridLine& line) {
    drawGridLineWith<Sse2CellRows>(out, row, line);
}
__attribute__((target("avx2"))) SCREENS_REALIGN_STACK GRID_LINE void drawGridLineAvx2(std::uint32_t* out,
                                                                                      const GridRow& row,
                                                                                      const GridLine& line) {
    drawGridLineWith<Avx2CellRows>(out, row, line);
}
#endif

using GridLineDrawer = void (*)(std::uint32_t*, const GridRow&, const GridLine&);

bool hasRenderers(std::uint8_t kind) {
    for (const std::uint8_t known : kGridKinds) {
        if (kind == known) {
            return true;
        }
    }
    return false;
}

bool showsPlasma(std::uint8_t kind) {
    switch (kind) {
    case tileKind::open:
    case tileKind::sparkle:
    case tileKind::ladder:
    case tileKind::flow:
    case tileKind::bar:
    case tileKind::sparkleInFlow:
        return true;
    default:
        return false;
    }
}

}  // namespace

bool tileTablesReadyFor(const std::uint8_t* kinds) {
    const bool flowBuilt = screensState().FlowWaveTable[63] != 0;
    const bool sparkleBuilt = screensState().SparkleTextures[0][10 * kSparkleSize + 10] != 0;
    if (flowBuilt && sparkleBuilt) {
        return true;
    }
    for (int k = 0; k < kLevelCells; ++k) {
        const std::uint8_t kind = kinds[k];
        const bool flows = kind == tileKind::flow || kind == tileKind::bar || kind == tileKind::sparkleInFlow;
        const bool sparkles = kind == tileKind::sparkle || kind == tileKind::sparkleInFlow;
        if ((flows && !flowBuilt) || (sparkles && !sparkleBuilt)) {
            return false;
        }
    }
    return true;
}

namespace {

// The plasma row a few lines ahead is asked for before it is read: from a cold cache the rows,
// 1056 bytes apart and read in runs of cells, are not foreseen by the processor's own prefetching.
constexpr int kPrefetchLines = 4;

GRID_INLINE void prefetchGridLine(std::uint32_t* p, std::int32_t pitch, int y, bool plasma) {
#if defined(__GNUC__)
    if (y >= kLevelRows * kCellHeight) {
        return;
    }
    (void)p, (void)pitch;
    if (plasma) {
        const std::uint32_t t = coreState().frameClock;
        const std::uint32_t v = (static_cast<std::uint32_t>(y) - (t >> 16)) & 1023;
        const std::uint8_t* blue = screensState().plasmaBlue.rows[v];
        const std::uint32_t across = t >> 17;
        for (std::uint32_t offset = 0; offset < kLevelColumns * kCellWidth + 64; offset += 64) {
            __builtin_prefetch(blue + ((across + offset) & 1023), 0, 2);
        }
    }
#else
    (void)p, (void)pitch, (void)y, (void)plasma;
#endif
}

void drawTileGridWith(GridLineDrawer drawLine, std::uint32_t* p, std::int32_t pitch, const std::uint8_t* kinds) {
    const std::uint32_t t = coreState().frameClock;
    const std::uint32_t* sineTable = screensState().SineTable;
    std::uint32_t blockGreen[256];
    for (int k = 0; k < 256; ++k) {
        blockGreen[k] = (0x60 | ((sineTable[k] >> 24) & 0xFE)) << 8;
    }
    std::uint32_t blockSines[1024 + 32];
    for (int k = 0; k < 1024 + 32; ++k) {
        blockSines[k] = sineTable[k & 1023];
    }
    GridRow row{};
    row.blockGreen = blockGreen;
    row.blockSines = blockSines;
    const std::uint32_t plasmaAcross = t >> 17;
    for (int i = 0; i < kLevelRows; ++i) {
        const auto ui = static_cast<std::uint32_t>(i);
        const std::uint8_t* rowKinds = kinds + kLevelColumns * i;
        bool plasma = false;
        bool flow = false;
        row.runCount = 0;
        for (int j = 0; j < kLevelColumns; ++j) {
            const auto uj = static_cast<std::uint32_t>(j);
            const std::uint8_t kind = rowKinds[j];
            if (hasRenderers(kind)) {
                GridRow::Run* last = row.runCount > 0 ? &row.runs[row.runCount - 1] : nullptr;
                if (last != nullptr && last->kind == kind && last->end == j) {
                    ++last->end;
                } else {
                    row.runs[row.runCount++] = {kind, static_cast<std::uint8_t>(j), static_cast<std::uint8_t>(j + 1)};
                }
            }
            plasma = plasma || showsPlasma(kind);
            flow = flow || (kind & flowBit) != 0;
            row.plasmaColumn[j] = (21 * uj + plasmaAcross) & 1023;
            row.sparklePages[j][0] = screensState().SparkleTextures[((uj ^ ui) - (t >> 19)) & 15];
            row.sparklePages[j][1] = screensState().SparkleTextures[((t >> 18) + 4 * uj) & 15];
            row.sparklePages[j][2] = screensState().SparkleTextures[(0 - 8 * ui - (t >> 20)) & 15];
            row.blockAcross[j] = (t >> 17) + 3 * uj + 1;
        }
        row.blockDown = 3 * ui - (t >> 18) + 1;
        // The flow wave of pixel (r, c) is wave[r + |c - 10|].
        std::uint32_t wave[kCellHeight + 10];
        if (flow) {
            const std::uint32_t flowBase = (t >> 15) - 20 * ui + 31;
            for (int k = 0; k < kCellHeight + 10; ++k) {
                wave[k] = screensState().FlowWaveTable[(flowBase - static_cast<std::uint32_t>(k)) & 127];
            }
        }
        for (int r = 0; r < kCellHeight; ++r) {
            GridLine line;
            line.r = r;
            const std::uint32_t v = (20 * ui + static_cast<std::uint32_t>(r) - (t >> 16)) & 1023;
            line.red = (sineTable[sineTable[v] >> 24] >> 26) << 16;
            line.blue = plasma ? plasmaBlueRow(v) : nullptr;
            if (flow) {
                for (int c = 0; c < kCellWidth; ++c) {
                    line.flow[c] = wave[r + (c < 10 ? 10 - c : c - 10)];
                }
            }
            prefetchGridLine(p, pitch, kCellHeight * i + r + kPrefetchLines, plasma);
            drawLine(cellRow(p, pitch, kCellHeight * i + r), row, line);
        }
    }
}

}  // namespace

void drawTileGridPlain(std::uint32_t* p, std::int32_t pitch, const std::uint8_t* kinds) {
    drawTileGridWith(drawGridLinePlain, p, pitch, kinds);
}

#if SCREENS_X86_PATHS
void drawTileGridSse2(std::uint32_t* p, std::int32_t pitch, const std::uint8_t* kinds) {
    drawTileGridWith(drawGridLineSse2, p, pitch, kinds);
}
void drawTileGridAvx2(std::uint32_t* p, std::int32_t pitch, const std::uint8_t* kinds) {
    drawTileGridWith(drawGridLineAvx2, p, pitch, kinds);
}
#endif

void drawTileGrid(std::uint32_t* p, std::int32_t pitch, const std::uint8_t* kinds) {
    static const TileGridDrawer chosen = [] {
#if SCREENS_X86_PATHS
        if (processorFeatures().avx2) {
            return drawTileGridAvx2;
        }
        if (processorFeatures().sse2) {
            return drawTileGridSse2;
        }
#endif
        return drawTileGridPlain;
    }();
    chosen(p, pitch, kinds);
}
