// gameicon: writes the game's icon, drawn as a text pixel map (the format of tools/anicursor), as
// a PNG scaled by whole pixels and as a Windows icon file (.ico) with the picture at its own size.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "cursor_image_writer.h"
#include "pixel_map_reader.h"
#include "tools/media/png_image.h"

namespace {

// The first frame's pixels 0xAARRGGBB, each pixel scale x scale times; transparent pixels are 0.
std::vector<std::uint32_t> scaledPixels(const anicursor::CursorArt& art, int scale) {
    const int width = art.width * scale;
    const int height = art.height * scale;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    const std::vector<std::uint8_t>& frame = art.frames.front();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t index = frame[static_cast<std::size_t>(y / scale * art.width + x / scale)];
            if (index != anicursor::transparentIndex) {
                pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                    0xFF000000u | (art.palette[index - 1].rgb & 0x00FFFFFFu);
            }
        }
    }
    return pixels;
}

bool writePng(const anicursor::CursorArt& art, int scale, const std::string& path) {
    const std::vector<std::uint32_t> pixels = scaledPixels(art, scale);
    const int width = art.width * scale;
    const media::PixelView view{pixels.data(), width, art.height * scale, static_cast<std::size_t>(width) * sizeof(std::uint32_t)};
    std::string error;
    if (!media::writePngFile(path, view, media::PngOptions{.alpha = true, .srgb = true}, error)) {
        std::fprintf(stderr, "gameicon: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

// An icon file has the layout of a cursor file but for its type (1) and, in the directory
// entry, the planes (1) and the bit count where a cursor keeps its hotspot.
bool writeIco(const anicursor::CursorArt& art, const std::string& path) {
    anicursor::Bytes bytes = anicursor::encodeCursorImage(art, 0);
    const auto put16At = [&bytes](std::size_t at, std::uint32_t value) {
        bytes[at] = static_cast<std::uint8_t>(value);
        bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
    };
    put16At(2, 1);
    put16At(10, 1);
    put16At(12, static_cast<std::uint32_t>(anicursor::cursorBitCount(art)));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
        std::fprintf(stderr, "gameicon: %s: cannot be written\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Writes the game's icon from its pixel map as a PNG (scaled by whole pixels) and as a .ico."};
    std::string mapPath;
    std::string pngPath;
    std::string icoPath;
    int scale = 1;
    cli.add_option("map", mapPath, "the icon's pixel map")->required()->check(CLI::ExistingFile);
    cli.add_option("--png", pngPath, "write the first frame as a PNG");
    cli.add_option("--scale", scale, "with --png: whole-pixel scale, 1 to 16 (default 1)")->check(CLI::Range(1, 16));
    cli.add_option("--ico", icoPath, "write the first frame as a Windows icon file");
    CLI11_PARSE(cli, argc, argv);

    anicursor::CursorArt art;
    try {
        art = anicursor::readPixelMapFile(mapPath);
    } catch (const anicursor::PixelMapError& error) {
        std::fprintf(stderr, "gameicon: %s\n", error.what());
        return 2;
    }
    if (art.width > 255 || art.height > 255) {
        std::fprintf(stderr, "gameicon: %s: an icon is at most 255x255 pixels\n", mapPath.c_str());
        return 2;
    }
    bool written = true;
    if (!pngPath.empty()) {
        written = writePng(art, scale, pngPath) && written;
    }
    if (!icoPath.empty()) {
        written = writeIco(art, icoPath) && written;
    }
    return written ? 0 : 1;
}
