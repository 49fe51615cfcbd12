// Row loops of the level cells: the plain loops and their SSE2 forms, chosen once at run time.
#include "screens/cell_rows.h"

#include "core/layers.h"
#include "screens/processor_features.h"

#if SCREENS_X86_PATHS
#include <emmintrin.h>
#endif

namespace {

void widenPlain(std::uint32_t* row, const std::uint8_t* bytes, std::uint32_t high) {
    for (int c = 0; c < kCellWidth; ++c) {
        row[c] = high | bytes[c];
    }
}

void addBytesPlain(std::uint32_t* row, const std::uint8_t* red, const std::uint8_t* green, const std::uint8_t* blue) {
    for (int c = 0; c < kCellWidth; ++c) {
        row[c] += static_cast<std::uint32_t>(red[c]) << 16 | static_cast<std::uint32_t>(green[c]) << 8 | blue[c];
    }
}

void addHalvesPlain(std::uint32_t* row, const std::uint32_t* left, const std::uint32_t* right) {
    for (int c = 0; c < 10; ++c) {
        row[c] += left[c];
    }
    for (int c = 10; c < kCellWidth; ++c) {
        row[c] += right[c - 10];
    }
}

#if SCREENS_X86_PATHS

#define SSE2_HELPER __attribute__((target("sse2"))) inline
#define SSE2_ROW __attribute__((target("sse2"))) SCREENS_REALIGN_STACK

SSE2_HELPER __m128i load4(const std::uint32_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
SSE2_HELPER void store4(std::uint32_t* p, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}
SSE2_HELPER void add4(std::uint32_t* p, __m128i v) {
    store4(p, _mm_add_epi32(load4(p), v));
}
SSE2_HELPER __m128i load16(const std::uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
// Bytes 16..20 of a row in lanes 0..4: eight bytes read from 13, moved down by three.
SSE2_HELPER __m128i loadTail(const std::uint8_t* p) {
    return _mm_srli_si128(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + 13)), 3);
}

// Pixels 0..15 from sixteen bytes, then 13..20 from eight (13..15 are written twice, the same).
SSE2_ROW void widenSse2(std::uint32_t* row, const std::uint8_t* bytes, std::uint32_t high) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i highBits = _mm_set1_epi32(static_cast<int>(high));
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const __m128i low = _mm_unpacklo_epi8(first, zero);
    const __m128i upper = _mm_unpackhi_epi8(first, zero);
    const __m128i tail = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes + 13)), zero);
    store4(row, _mm_or_si128(highBits, _mm_unpacklo_epi16(low, zero)));
    store4(row + 4, _mm_or_si128(highBits, _mm_unpackhi_epi16(low, zero)));
    store4(row + 8, _mm_or_si128(highBits, _mm_unpacklo_epi16(upper, zero)));
    store4(row + 12, _mm_or_si128(highBits, _mm_unpackhi_epi16(upper, zero)));
    store4(row + 13, _mm_or_si128(highBits, _mm_unpacklo_epi16(tail, zero)));
    store4(row + 17, _mm_or_si128(highBits, _mm_unpackhi_epi16(tail, zero)));
}

// Interleaving blue, green, red and zero bytes gives the pixels' addends: 0..15 from sixteen
// bytes of each page, 16..19 from eight bytes read at 13 and moved down by three, then 20 alone.
SSE2_ROW void addBytesSse2(std::uint32_t* row, const std::uint8_t* red, const std::uint8_t* green,
                           const std::uint8_t* blue) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i blueGreen = _mm_unpacklo_epi8(load16(blue), load16(green));
    const __m128i blueGreenHigh = _mm_unpackhi_epi8(load16(blue), load16(green));
    const __m128i redZero = _mm_unpacklo_epi8(load16(red), zero);
    const __m128i redZeroHigh = _mm_unpackhi_epi8(load16(red), zero);
    add4(row, _mm_unpacklo_epi16(blueGreen, redZero));
    add4(row + 4, _mm_unpackhi_epi16(blueGreen, redZero));
    add4(row + 8, _mm_unpacklo_epi16(blueGreenHigh, redZeroHigh));
    add4(row + 12, _mm_unpackhi_epi16(blueGreenHigh, redZeroHigh));
    const __m128i tailBlueGreen = _mm_unpacklo_epi8(loadTail(blue), loadTail(green));
    const __m128i tailRedZero = _mm_unpacklo_epi8(loadTail(red), zero);
    add4(row + 16, _mm_unpacklo_epi16(tailBlueGreen, tailRedZero));
    row[20] += static_cast<std::uint32_t>(red[20]) << 16 | static_cast<std::uint32_t>(green[20]) << 8 | blue[20];
}

SSE2_ROW void addHalvesSse2(std::uint32_t* row, const std::uint32_t* left, const std::uint32_t* right) {
    add4(row, load4(left));
    add4(row + 4, load4(left + 4));
    row[8] += left[8];
    row[9] += left[9];
    add4(row + 10, load4(right));
    add4(row + 14, load4(right + 4));
    row[18] += right[8];
    row[19] += right[9];
    row[20] += right[10];
}

#endif

// The cell loops around a row loop, so that a cell costs one call.
using WidenRow = void (*)(std::uint32_t*, const std::uint8_t*, std::uint32_t);
using AddBytesRow = void (*)(std::uint32_t*, const std::uint8_t*, const std::uint8_t*, const std::uint8_t*);
using AddHalvesRow = void (*)(std::uint32_t*, const std::uint32_t*, const std::uint32_t*);

template <WidenRow widen>
void widenCell(std::uint32_t* p, std::int32_t pitch, const std::uint8_t* const* bytes, const std::uint32_t* highs) {
    for (int r = 0; r < kCellHeight; ++r) {
        widen(pixelAt(p, pitch, 0, r), bytes[r], highs[r]);
    }
}

template <AddBytesRow addBytes>
void addBytesCell(std::uint32_t* p, std::int32_t pitch, const std::uint8_t* red, const std::uint8_t* green,
                  const std::uint8_t* blue) {
    for (int r = 0; r < kCellHeight; ++r) {
        const int offset = r * kCellWidth;
        addBytes(pixelAt(p, pitch, 0, r), red + offset, green + offset, blue + offset);
    }
}

// Columns 0..9 of row r take rising[r + 10 - c] = falling[19 - r + c], columns 10..20 rising[r + c - 10].
template <AddHalvesRow addHalves>
void addWaveCell(std::uint32_t* p, std::int32_t pitch, const std::uint32_t* rising, const std::uint32_t* falling) {
    for (int r = 0; r < kCellHeight; ++r) {
        addHalves(pixelAt(p, pitch, 0, r), falling + (19 - r), rising + r);
    }
}

}  // namespace

const CellRowDrawers plainCellRows{widenPlain,
                                   addBytesPlain,
                                   addHalvesPlain,
                                   widenCell<widenPlain>,
                                   addBytesCell<addBytesPlain>,
                                   addWaveCell<addHalvesPlain>};

CellRowDrawers sse2CellRows() {
#if SCREENS_X86_PATHS
    if (processorFeatures().sse2) {
        return {widenSse2,
                addBytesSse2,
                addHalvesSse2,
                widenCell<widenSse2>,
                addBytesCell<addBytesSse2>,
                addWaveCell<addHalvesSse2>};
    }
#endif
    return {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
}

const CellRowDrawers& cellRows() {
    static const CellRowDrawers chosen = [] {
        const CellRowDrawers sse2 = sse2CellRows();
        return sse2.widen != nullptr ? sse2 : plainCellRows;
    }();
    return chosen;
}
