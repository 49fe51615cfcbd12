// The row loops of the level cells (21 pixels), plain and in SSE2. The plain ones are the
// reference; the cell renderers take the SSE2 ones where the processor has SSE2.
#pragma once

#include <cstdint>

// A level cell: 21 columns by 20 rows of pixels.
inline constexpr int kCellWidth = 21;
inline constexpr int kCellHeight = 20;

struct CellRowDrawers {
    // row[c] = high | bytes[c], reading bytes[0..20].
    void (*widen)(std::uint32_t* row, const std::uint8_t* bytes, std::uint32_t high);
    // row[c] += red[c] << 16 | green[c] << 8 | blue[c]; each page row may be read up to [20].
    void (*addBytes)(std::uint32_t* row, const std::uint8_t* red, const std::uint8_t* green, const std::uint8_t* blue);
    // row[c] += left[c] for c < 10, row[c] += right[c - 10] for c >= 10.
    void (*addHalves)(std::uint32_t* row, const std::uint32_t* left, const std::uint32_t* right);

    // The same for the 20 rows of a cell at p, in one call. Row r widens bytes[r] with highs[r].
    void (*widenCell)(std::uint32_t* p, std::int32_t pitch, const std::uint8_t* const* bytes,
                      const std::uint32_t* highs);
    // Row r adds the pages' row r (21 bytes each, rows 21 bytes apart).
    void (*addBytesCell)(std::uint32_t* p, std::int32_t pitch, const std::uint8_t* red, const std::uint8_t* green,
                         const std::uint8_t* blue);
    // Row r adds rising[r + |c - 10|] to pixel c; falling holds rising's 30 entries in reverse.
    void (*addWaveCell)(std::uint32_t* p, std::int32_t pitch, const std::uint32_t* rising,
                        const std::uint32_t* falling);
};

extern const CellRowDrawers plainCellRows;
// Null members where the processor lacks SSE2 (or is no x86).
CellRowDrawers sse2CellRows();
// The fastest set the processor runs.
const CellRowDrawers& cellRows();
