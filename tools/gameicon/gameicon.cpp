// gameicon: writes the game's icon, drawn as a text pixel map (the format of tools/anicursor), as
// a PNG scaled by whole pixels or to a size of its own, and as a Windows icon file (.ico) with the
// picture at its own size.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "cursor_image_writer.h"
#include "pixel_map_reader.h"
#include "tools/media/png_image.h"

namespace {

// The first frame's pixels 0xAARRGGBB at width x height, each taken from the map's pixel it
// falls in (a whole scale repeats every pixel alike; 1.5 doubles every other one, so a line two
// pixels wide stays three wide wherever it lies); transparent pixels are 0.
std::vector<std::uint32_t> sampledPixels(const anicursor::CursorArt& art, int width, int height) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    const std::vector<std::uint8_t>& frame = art.frames.front();
    for (int y = 0; y < height; ++y) {
        const int sourceY = y * art.height / height;
        for (int x = 0; x < width; ++x) {
            const int sourceX = x * art.width / width;
            const std::uint8_t index = frame[static_cast<std::size_t>(sourceY * art.width + sourceX)];
            if (index != anicursor::transparentIndex) {
                pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                    0xFF000000u | (art.palette[index - 1].rgb & 0x00FFFFFFu);
            }
        }
    }
    return pixels;
}

bool writePng(const anicursor::CursorArt& art, int width, int height, const std::string& path) {
    const std::vector<std::uint32_t> pixels = sampledPixels(art, width, height);
    const media::PixelView view{pixels.data(), width, height, static_cast<std::size_t>(width) * sizeof(std::uint32_t)};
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
    CLI::App cli{
        "Writes the game's icon from its pixel map as a PNG (scaled by whole pixels or to a size) and as a .ico."};
    std::string mapPath;
    std::string pngPath;
    std::string icoPath;
    int scale = 1;
    int size = 0;
    cli.add_option("map", mapPath, "the icon's pixel map")->required()->check(CLI::ExistingFile);
    cli.add_option("--png", pngPath, "write the first frame as a PNG");
    CLI::Option* scaleOption = cli.add_option("--scale", scale, "with --png: whole-pixel scale, 1 to 16 (default 1)")
                                   ->check(CLI::Range(1, 16));
    cli.add_option("--size", size,
                   "with --png: the picture's width in pixels, 8 to 512, the height in proportion; each pixel\n"
                   "takes the colour of the map's pixel it falls in")
        ->check(CLI::Range(8, 512))
        ->excludes(scaleOption);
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
        const int width = size != 0 ? size : art.width * scale;
        const int height = size != 0 ? size * art.height / art.width : art.height * scale;
        written = writePng(art, width, height, pngPath) && written;
    }
    if (!icoPath.empty()) {
        written = writeIco(art, icoPath) && written;
    }
    return written ? 0 : 1;
}
