// PNG and WAV writers.
#include "tools/gamesim/outputs.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace sim {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

void putLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

}  // namespace

bool writePng(const std::string& path, const std::vector<std::uint32_t>& pixels, int width, int height) {
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
            row[static_cast<std::size_t>(x) * 3 + 0] = static_cast<png_byte>(pixel >> 16);
            row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<png_byte>(pixel >> 8);
            row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<png_byte>(pixel);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool writeWav(const std::string& path, const std::vector<std::uint8_t>& pcm) {
    std::vector<std::uint8_t> header;
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size());
    header.insert(header.end(), {'R', 'I', 'F', 'F'});
    putLittle(header, 36 + dataBytes, 4);
    header.insert(header.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    putLittle(header, 16, 4);
    putLittle(header, 1, 2);       // PCM
    putLittle(header, 2, 2);       // stereo
    putLittle(header, 44100, 4);
    putLittle(header, 176400, 4);
    putLittle(header, 4, 2);
    putLittle(header, 16, 2);
    header.insert(header.end(), {'d', 'a', 't', 'a'});
    putLittle(header, dataBytes, 4);
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        return false;
    }
    return std::fwrite(header.data(), 1, header.size(), file.get()) == header.size() &&
           (pcm.empty() || std::fwrite(pcm.data(), 1, pcm.size(), file.get()) == pcm.size());
}

}  // namespace sim
