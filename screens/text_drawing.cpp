// Glyph drawers and drawText: dots become blocks of full-colour inner rows and half-colour edge
// rows, ORed into the picture.
#include "screens/text_drawing.h"

#include "screens/font_glyphs.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The shape of one rendering of the font.
struct GlyphMetrics {
    int dotWidth;    // pixels per dot, and the distance between dot columns
    int dotPitch;    // rows from one dot row to the next
    int fullRows;    // full-colour rows between the two half-colour edge rows of a dot
    int advance;     // pixels from one character to the next
    int lineHeight;  // rows from one line to the next
};

constexpr GlyphMetrics kLarge{4, 5, 2, 32, 30};
constexpr GlyphMetrics kSmall{2, 4, 1, 16, 25};
constexpr int kFirstDotRow = 3;  // rows between the pen and the first dot row's top

constexpr int kDots = 7;  // the low bit of a glyph row is never drawn

// For each glyph row (its seven dots, by dots >> 1): the pixel masks of a row of dotWidth-pixel
// dots, and the first and last pixel a set dot covers.
template <int dotWidth>
struct DotRowMasks {
    std::uint32_t masks[128][kDots * dotWidth];
    std::uint8_t begin[128];
    std::uint8_t end[128];  // one past the last; 0 when no dot is set
};

template <int dotWidth>
constexpr DotRowMasks<dotWidth> makeDotRowMasks() {
    DotRowMasks<dotWidth> table{};
    for (unsigned index = 0; index < 128; ++index) {
        const unsigned dots = index << 1;
        int begin = kDots * dotWidth;
        int end = 0;
        for (int j = 0; j < kDots; ++j) {
            const bool set = (dots & (0x80u >> j)) != 0;
            for (int x = 0; x < dotWidth; ++x) {
                table.masks[index][dotWidth * j + x] = set ? 0xFFFFFFFFu : 0;
            }
            if (set) {
                begin = begin < dotWidth * j ? begin : dotWidth * j;
                end = dotWidth * (j + 1);
            }
        }
        table.begin[index] = static_cast<std::uint8_t>(end == 0 ? 0 : begin);
        table.end[index] = static_cast<std::uint8_t>(end);
    }
    return table;
}

template <int dotWidth>
inline constexpr DotRowMasks<dotWidth> kDotRowMasks = makeDotRowMasks<dotWidth>();

// ORs each pixel row's ink into pixels begin..end - 1 of the rows from block down, where mask is
// all ones; end - begin is an even number above 0.
template <int pixelRows>
inline void orDotRow(std::uint32_t* block, std::int32_t pitch, const std::uint32_t* mask, int begin, int end,
                     const std::uint32_t (&inks)[pixelRows]) {
#if defined(__SSE2__)
    // Blocks of four pixels, the last one ending at end even where it covers pixels already done,
    // since ORing the same ink twice changes nothing; a span of two takes half a block.
    __m128i inkBits[pixelRows];
    for (int row = 0; row < pixelRows; ++row) {
        inkBits[row] = _mm_set1_epi32(static_cast<int>(inks[row]));
    }
    if (end - begin < 4) {
        const __m128i maskBits = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(mask + begin));
        for (int row = 0; row < pixelRows; ++row) {
            auto* pixels = reinterpret_cast<__m128i*>(movePen(block, static_cast<std::intptr_t>(row) * pitch) + begin);
            _mm_storel_epi64(pixels, _mm_or_si128(_mm_loadl_epi64(pixels), _mm_and_si128(maskBits, inkBits[row])));
        }
        return;
    }
    for (int x = begin;; x += 4) {
        x = x < end - 4 ? x : end - 4;
        const __m128i maskBits = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + x));
        for (int row = 0; row < pixelRows; ++row) {
            auto* pixels = reinterpret_cast<__m128i*>(movePen(block, static_cast<std::intptr_t>(row) * pitch) + x);
            _mm_storeu_si128(pixels, _mm_or_si128(_mm_loadu_si128(pixels), _mm_and_si128(maskBits, inkBits[row])));
        }
        if (x == end - 4) {
            return;
        }
    }
#else
    for (int row = 0; row < pixelRows; ++row) {
        std::uint32_t* line = movePen(block, static_cast<std::intptr_t>(row) * pitch);
        for (int x = begin; x < end; ++x) {
            line[x] |= mask[x] & inks[row];
        }
    }
#endif
}

// Draws one rendering of the font. Each dot row is drawn as whole pixel rows from its first dot to
// its last, the ink masked off between the dots (ORing nothing leaves those pixels as they are).
template <const GlyphMetrics& metrics>
std::uint32_t* drawGlyph(std::uint32_t* pen, std::int32_t pitch, std::uint8_t character, std::uint32_t colour) {
    if (character == textCode::newline) {
        return movePen(pen, static_cast<std::intptr_t>(metrics.lineHeight) * pitch);
    }
    if (character < kFirstGlyphCode) {
        return pen;
    }
    const std::intptr_t advanceBytes = metrics.advance * 4;
    // Codes past the font draw nothing and advance like a space.
    if (character > kLastGlyphCode) {
        return movePen(pen, advanceBytes);
    }
    const std::uint32_t full = colour & 0x00FEFEFF;
    const std::uint32_t half = (full >> 1) & 0x7F7F7F;
    constexpr int kPixelRows = metrics.fullRows + 2;  // a half-colour edge row above and below
    std::uint32_t inks[kPixelRows];
    for (int row = 0; row < kPixelRows; ++row) {
        inks[row] = row == 0 || row == kPixelRows - 1 ? half : full;
    }
    constexpr const DotRowMasks<metrics.dotWidth>& table = kDotRowMasks<metrics.dotWidth>;
    const std::uint8_t* glyph = &FontGlyphs[(character - kFirstGlyphCode) * kGlyphRows];
    for (int k = 0; k < kGlyphRows; ++k) {
        const unsigned index = glyph[k] >> 1;
        const int begin = table.begin[index];
        const int end = table.end[index];
        if (end == 0) {
            continue;
        }
        const std::uint32_t* mask = table.masks[index];
        std::uint32_t* block = movePen(pen, static_cast<std::intptr_t>(kFirstDotRow + metrics.dotPitch * k) * pitch);
        orDotRow<kPixelRows>(block, pitch, mask, begin, end, inks);
    }
    return movePen(pen, advanceBytes);
}

}  // namespace

std::uint32_t* drawGlyphLarge(std::uint32_t* pen, std::int32_t pitch, std::uint8_t character, std::uint32_t colour) {
    return drawGlyph<kLarge>(pen, pitch, character, colour);
}

std::uint32_t* drawGlyphSmall(std::uint32_t* pen, std::int32_t pitch, std::uint8_t character, std::uint32_t colour) {
    return drawGlyph<kSmall>(pen, pitch, character, colour);
}

std::uint32_t* drawText(std::uint32_t* pen, std::int32_t pitch, const char* text, std::uint32_t colour) {
    const auto* byte = reinterpret_cast<const std::uint8_t*>(text);
    std::uint32_t* lineStart = pen;
    std::uint32_t current = colour;
    for (;;) {
        const std::uint8_t code = *byte++;
        if (code == 0) {
            return pen;
        }
        if (code == textCode::newline) {
            lineStart = screensState().glyphDrawer(lineStart, pitch, textCode::newline, 0);
            pen = lineStart;
        } else if (code == textCode::colour) {
            const std::uint32_t blue = byte[0];
            const std::uint32_t green = byte[1];
            const std::uint32_t red = byte[2];
            byte += 3;
            current = red << 16 | green << 8 | blue;
        } else if (code == textCode::resetColour) {
            current = colour;
        } else {
            pen = screensState().glyphDrawer(pen, pitch, code, current);
        }
    }
}
