// encodeCursorImage: one frame of a CursorArt as a cursor file image (the ICO layout, type 2).
#include "cursor_image_writer.h"

namespace anicursor {

namespace {

constexpr std::uint32_t directorySize = 6 + 16;
constexpr std::uint32_t bitmapHeaderSize = 40;

std::uint32_t rowBytes(int width, int bitCount) {
    return ((static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(bitCount) + 31) / 32) * 4;
}

}  // namespace

int cursorBitCount(const CursorArt& art) {
    return art.palette.size() <= 15 ? 4 : 8;
}

Bytes encodeCursorImage(const CursorArt& art, std::size_t frame) {
    const auto& pixels = art.frames.at(frame);
    const int bitCount = cursorBitCount(art);
    const std::uint32_t paletteEntries = 1u << bitCount;
    const std::uint32_t colourRow = rowBytes(art.width, bitCount);
    const std::uint32_t maskRow = rowBytes(art.width, 1);
    const std::uint32_t height = static_cast<std::uint32_t>(art.height);
    const std::uint32_t imageSize = (colourRow + maskRow) * height;
    const std::uint32_t resourceSize = bitmapHeaderSize + paletteEntries * 4 + imageSize;

    Bytes out;
    out.reserve(directorySize + resourceSize);

    // Directory: reserved, type 2 (cursor), one image.
    put16(out, 0);
    put16(out, 2);
    put16(out, 1);
    // Its entry: a side of 256 is written as 0; for cursors the planes and bit-count fields
    // hold the hotspot.
    put8(out, art.width == 256 ? 0 : art.width);
    put8(out, art.height == 256 ? 0 : art.height);
    put8(out, bitCount == 4 ? 16 : 0);
    put8(out, 0);
    put16(out, static_cast<std::uint32_t>(art.hotspotX));
    put16(out, static_cast<std::uint32_t>(art.hotspotY));
    put32(out, resourceSize);
    put32(out, directorySize);

    // Bitmap header: the height counts the colour rows and the mask rows.
    put32(out, bitmapHeaderSize);
    put32(out, static_cast<std::uint32_t>(art.width));
    put32(out, height * 2);
    put16(out, 1);
    put16(out, static_cast<std::uint32_t>(bitCount));
    put32(out, 0);  // uncompressed
    put32(out, imageSize);
    put32(out, 0);
    put32(out, 0);
    put32(out, paletteEntries);
    put32(out, 0);

    // Palette in blue, green, red, reserved order; entry 0 is black, the transparent pixel's.
    put32(out, 0);
    for (std::uint32_t index = 1; index < paletteEntries; ++index) {
        std::uint32_t rgb = index <= art.palette.size() ? art.palette[index - 1].rgb : 0;
        put8(out, rgb);
        put8(out, rgb >> 8);
        put8(out, rgb >> 16);
        put8(out, 0);
    }

    const auto width = static_cast<std::size_t>(art.width);
    for (std::size_t row = height; row-- > 0;) {
        Bytes line(colourRow, 0);
        for (std::size_t column = 0; column < width; ++column) {
            std::uint8_t index = pixels[row * width + column];
            if (bitCount == 8) {
                line[column] = index;
            } else {
                line[column / 2] |= static_cast<std::uint8_t>(column % 2 == 0 ? index << 4 : index);
            }
        }
        out.insert(out.end(), line.begin(), line.end());
    }
    for (std::size_t row = height; row-- > 0;) {
        Bytes line(maskRow, 0);
        for (std::size_t column = 0; column < width; ++column) {
            if (pixels[row * width + column] == transparentIndex) {
                line[column / 8] |= static_cast<std::uint8_t>(0x80 >> (column % 8));
            }
        }
        out.insert(out.end(), line.begin(), line.end());
    }
    return out;
}

}  // namespace anicursor
