// The drawing tests' frame buffer.
#include "test_frame.h"

#include <cstdlib>
#include <stdexcept>

#include "tools/media/png_image.h"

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
    const media::PixelView picture{&storage_[kStride], 640, 480, kPitch};
    std::string error;
    if (!media::writePngFile(path, picture, media::PngOptions{}, error)) {
        throw std::runtime_error("cannot write " + path + ": " + error);
    }
}

void savePngIfAsked(const TestFrame& frame, const std::string& name) {
    if (const char* folder = std::getenv("SCREENS_PNG_DIR")) {
        frame.writePng(std::string(folder) + "/" + name + ".png");
    }
}
