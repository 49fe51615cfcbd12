// PNG pictures of 32-bit pixels 0xAARRGGBB, written and read through libpng (the browser build
// writes them uncompressed and reads none).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace media {

// Pixels in memory: `height` rows of `width` pixels 0xAARRGGBB, each row `pitch` bytes after the
// one above it.
struct PixelView {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::size_t pitch = 0;
};

// A picture read from a file: rows of 0xAARRGGBB pixels, one after the other.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

struct PngOptions {
    // RGBA keeps the top byte of each pixel as its alpha; RGB drops it.
    bool alpha = false;
    // Marks the picture as sRGB (an sRGB chunk, perceptual intent).
    bool srgb = false;
};

// Writes the pixels as an 8-bit PNG with libpng's default compression and filters and no other
// chunk. False, with the reason in error, when the PNG writer cannot be made or a write fails.
bool writePng(std::FILE* file, const PixelView& picture, const PngOptions& options, std::string& error);

// The same into the file at path (created or replaced); the reason names no path.
bool writePngFile(const std::string& path, const PixelView& picture, const PngOptions& options, std::string& error);

// Reads any PNG as 8-bit 0xAARRGGBB pixels (opaque pixels have alpha 0xFF). False, with libpng's
// reason in error, when the file cannot be read as a PNG.
bool readPngFile(const std::string& path, Image& image, std::string& error);

}  // namespace media
