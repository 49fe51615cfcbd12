// Glyph drawers and drawText: dots become blocks of full-colour inner rows and half-colour edge
// rows, ORed into the picture.
#include "screens/text_drawing.h"

#include "screens/font_glyphs.h"

GlyphFn glyphDrawer = drawGlyphLarge;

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

// ORs a run of n pixels.
inline void orRun(std::uint32_t* pixel, int n, std::uint32_t ink) {
    for (int k = 0; k < n; ++k) {
        pixel[k] |= ink;
    }
}

std::uint32_t* drawGlyph(const GlyphMetrics& metrics, std::uint32_t* pen, std::int32_t pitch,
                         std::uint8_t character, std::uint32_t colour) {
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
    const std::uint8_t* glyph = &FontGlyphs[(character - kFirstGlyphCode) * kGlyphRows];
    for (int k = 0; k < kGlyphRows; ++k) {
        const std::uint8_t dots = glyph[k];
        if (dots == 0) {
            continue;
        }
        const std::intptr_t top = static_cast<std::intptr_t>(kFirstDotRow + metrics.dotPitch * k) * pitch;
        for (int j = 0; j < 7; ++j) {
            if ((dots & (0x80 >> j)) == 0) {
                continue;
            }
            std::uint32_t* block = movePen(pen, top) + metrics.dotWidth * j;
            orRun(block, metrics.dotWidth, half);
            for (int row = 1; row <= metrics.fullRows; ++row) {
                orRun(movePen(block, static_cast<std::intptr_t>(row) * pitch), metrics.dotWidth, full);
            }
            orRun(movePen(block, static_cast<std::intptr_t>(metrics.fullRows + 1) * pitch),
                  metrics.dotWidth, half);
        }
    }
    return movePen(pen, advanceBytes);
}

}  // namespace

std::uint32_t* drawGlyphLarge(std::uint32_t* pen, std::int32_t pitch, std::uint8_t character,
                              std::uint32_t colour) {
    return drawGlyph(kLarge, pen, pitch, character, colour);
}

std::uint32_t* drawGlyphSmall(std::uint32_t* pen, std::int32_t pitch, std::uint8_t character,
                              std::uint32_t colour) {
    return drawGlyph(kSmall, pen, pitch, character, colour);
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
            lineStart = glyphDrawer(lineStart, pitch, textCode::newline, 0);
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
            pen = glyphDrawer(pen, pitch, code, current);
        }
    }
}
