// A 640x480 frame buffer for drawing tests: a pitch wider than the picture, with a sentinel in
// the padding and in a guard row above and below, a checksum of the picture and a PNG writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TestFrame {
public:
    static constexpr std::int32_t kPitch = 2688;  // 672 pixels: 32 of padding per row
    static constexpr std::uint32_t kSentinel = 0xA5C3E1F7;

    explicit TestFrame(std::uint32_t fill = 0);

    std::uint32_t* pixels() { return &storage_[kStride]; }
    std::int32_t pitch() const { return kPitch; }
    std::uint32_t& at(int x, int y) { return storage_[static_cast<std::size_t>(kStride * (y + 1) + x)]; }
    std::uint32_t at(int x, int y) const { return storage_[static_cast<std::size_t>(kStride * (y + 1) + x)]; }
    void fill(std::uint32_t value);

    // FNV-1a over the 640x480 pixels, row by row.
    std::uint64_t checksum() const;
    // True while nothing was written outside the picture.
    bool outsideUntouched() const;
    // Writes the picture as an RGB PNG (the top byte of each pixel ignored).
    void writePng(const std::string& path) const;

private:
    static constexpr int kStride = kPitch / 4;
    std::vector<std::uint32_t> storage_;
};

// Writes the frame as NAME.png into the folder named by SCREENS_PNG_DIR, when that is set.
void savePngIfAsked(const TestFrame& frame, const std::string& name);
