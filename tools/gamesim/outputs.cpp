// PNG and WAV writers.
#include "tools/gamesim/outputs.h"

#include <png.h>

#include <cstdio>
#include <limits>

namespace sim {

namespace {

constexpr std::size_t kWavHeaderBytes = 44;
constexpr std::uint64_t kMaxWavData = std::numeric_limits<std::uint32_t>::max() - (kWavHeaderBytes - 8);

void putLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

std::vector<std::uint8_t> wavHeader(std::uint32_t riffBytes, std::uint32_t dataBytes) {
    std::vector<std::uint8_t> header;
    header.insert(header.end(), {'R', 'I', 'F', 'F'});
    putLittle(header, riffBytes, 4);
    header.insert(header.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    putLittle(header, 16, 4);
    putLittle(header, 1, 2);  // PCM
    putLittle(header, 2, 2);  // stereo
    putLittle(header, 44100, 4);
    putLittle(header, 176400, 4);
    putLittle(header, 4, 2);
    putLittle(header, 16, 2);
    header.insert(header.end(), {'d', 'a', 't', 'a'});
    putLittle(header, dataBytes, 4);
    return header;
}

}  // namespace

void writePng(OutputFile& file, const std::vector<std::uint32_t>& pixels, int width, int height) {
    if (file.failed()) {
        return;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        file.fail("cannot make a PNG writer");
        return;
    }
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        file.fail("write failed");
        return;
    }
    png_init_io(png, file.file());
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
}

WavWriter::WavWriter(OutputFile& file) : file_(file) {
    const std::uint32_t unknown = file_.seekable() ? 0 : std::numeric_limits<std::uint32_t>::max();
    const std::vector<std::uint8_t> header = wavHeader(unknown, unknown);
    file_.write(header.data(), header.size());
}

void WavWriter::append(const std::uint8_t* pcm, std::size_t size) {
    dataBytes_ += size;
    if (dataBytes_ <= kMaxWavData) {
        file_.write(pcm, size);
    }
}

void WavWriter::finish() {
    if (dataBytes_ > kMaxWavData) {
        file_.fail("the audio is too long for a WAV file (" + std::to_string(dataBytes_) + " bytes)");
        return;
    }
    if (!file_.seekable() || file_.failed()) {
        return;
    }
    const auto dataBytes = static_cast<std::uint32_t>(dataBytes_);
    const std::vector<std::uint8_t> header = wavHeader(36 + dataBytes, dataBytes);
    if (std::fseek(file_.file(), 0, SEEK_SET) != 0) {
        file_.fail("cannot go back to the WAV header");
        return;
    }
    file_.write(header.data(), header.size());
}

}  // namespace sim
