// The drawing tests' frame buffer.
#include "test_frame.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

TestFrame::TestFrame(std::uint32_t value) : storage_(static_cast<std::size_t>(kStride) * 482, kSentinel) {
    fill(value);
}

void TestFrame::fill(std::uint32_t value) {
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            at(x, y) = value;
        }
    }
}

std::uint64_t TestFrame::checksum() const {
    std::uint64_t hash = 1469598103934665603ull;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            std::uint32_t pixel = at(x, y);
            for (int b = 0; b < 4; ++b) {
                hash = (hash ^ (pixel & 0xFF)) * 1099511628211ull;
                pixel >>= 8;
            }
        }
    }
    return hash;
}

bool TestFrame::outsideUntouched() const {
    for (std::size_t i = 0; i < storage_.size(); ++i) {
        const auto row = static_cast<int>(i / kStride);
        const auto column = static_cast<int>(i % kStride);
        const bool inside = row >= 1 && row <= 480 && column < 640;
        if (!inside && storage_[i] != kSentinel) {
            return false;
        }
    }
    return true;
}

void TestFrame::writePng(const std::string& path) const {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        throw std::runtime_error("cannot write " + path);
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        throw std::runtime_error("libpng failed on " + path);
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, 640, 480, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(640 * 3);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const std::uint32_t pixel = at(x, y);
            row[static_cast<std::size_t>(3 * x)] = static_cast<png_byte>(pixel >> 16);
            row[static_cast<std::size_t>(3 * x + 1)] = static_cast<png_byte>(pixel >> 8);
            row[static_cast<std::size_t>(3 * x + 2)] = static_cast<png_byte>(pixel);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

void savePngIfAsked(const TestFrame& frame, const std::string& name) {
    if (const char* folder = std::getenv("SCREENS_PNG_DIR")) {
        frame.writePng(std::string(folder) + "/" + name + ".png");
    }
}
