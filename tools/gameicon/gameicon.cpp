// gameicon: writes the game's icon, drawn as a text pixel map (the format of tools/anicursor), as
// a PNG scaled by whole pixels and as a Windows icon file (.ico) with the picture at its own size.
#include <CLI/CLI.hpp>
#include <png.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "cursor_image_writer.h"
#include "pixel_map_reader.h"

namespace {

// Straight RGBA bytes of the first frame, each pixel scale x scale times.
std::vector<std::uint8_t> rgbaPixels(const anicursor::CursorArt& art, int scale) {
    const int width = art.width * scale;
    const int height = art.height * scale;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    const std::vector<std::uint8_t>& frame = art.frames.front();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t index = frame[static_cast<std::size_t>(y / scale * art.width + x / scale)];
            if (index == anicursor::transparentIndex) {
                continue;
            }
            const std::uint32_t rgb = art.palette[index - 1].rgb;
            std::uint8_t* pixel = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4];
            pixel[0] = static_cast<std::uint8_t>(rgb >> 16);
            pixel[1] = static_cast<std::uint8_t>(rgb >> 8);
            pixel[2] = static_cast<std::uint8_t>(rgb);
            pixel[3] = 0xFF;
        }
    }
    return rgba;
}

bool writePng(const anicursor::CursorArt& art, int scale, const std::string& path) {
    const std::vector<std::uint8_t> rgba = rgbaPixels(art, scale);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(art.width * scale);
    image.height = static_cast<png_uint_32>(art.height * scale);
    image.format = PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) == 0) {
        std::fprintf(stderr, "gameicon: %s: %s\n", path.c_str(), image.message);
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
