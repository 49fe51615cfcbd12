// readAnimatedCursorFile: an independent reader of animated cursor files, for checking them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace menudemo_test {

inline constexpr std::int64_t transparentPixel = -1;
inline constexpr std::int64_t invertingPixel = -2;  // AND mask set over a colour: screen inverted

// One frame's cursor image, decoded: pixels top row first, each 0xRRGGBB or one of the two
// marks above.
struct CursorFrameImage {
    int width = 0;
    int height = 0;
    int hotspotX = 0;
    int hotspotY = 0;
    int bitCount = 0;
    std::vector<std::int64_t> pixels;
};

struct AnimatedCursorFile {
    std::string name;
    std::string artist;
    std::uint32_t headerSize = 0;
    std::uint32_t frameCount = 0;
    std::uint32_t stepCount = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t bitCount = 0;
    std::uint32_t planes = 0;
    std::uint32_t rateJiffies = 0;
    std::uint32_t flags = 0;
    bool hasRateChunk = false;
    bool hasSequenceChunk = false;
    std::vector<CursorFrameImage> frames;
};

// Parses a whole file (RIFF form "ACON": INFO list, "anih", optional "rate"/"seq ", "fram" list
// of "icon" chunks holding cursor images with bottom-up palette bitmaps and AND masks). Every
// size and offset is checked against the data; on a fault gives back nothing and says in
// `error` what and where.
std::optional<AnimatedCursorFile> readAnimatedCursorFile(const std::vector<std::uint8_t>& bytes, std::string& error);

}  // namespace menudemo_test
