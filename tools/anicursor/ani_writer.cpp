// encodeAnimatedCursor: a CursorArt as an animated cursor file (RIFF form "ACON").
#include "ani_writer.h"

#include "cursor_image_writer.h"

#include <string>

namespace anicursor {

namespace {

constexpr std::uint32_t headerSize = 36;
constexpr std::uint32_t framesAreImages = 1;  // the "anih" flag: frames are cursor images

// Appends a chunk: tag, size, data, and a pad byte when the size is odd.
void putChunk(Bytes& out, std::string_view tag, const Bytes& data) {
    putTag(out, tag);
    put32(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    if (data.size() % 2 != 0) {
        put8(out, 0);
    }
}

Bytes zeroTerminated(const std::string& text) {
    Bytes data(text.begin(), text.end());
    data.push_back(0);
    return data;
}

}  // namespace

Bytes encodeAnimatedCursor(const CursorArt& art) {
    Bytes body;
    putTag(body, "ACON");

    if (!art.name.empty() || !art.artist.empty()) {
        Bytes info;
        putTag(info, "INFO");
        if (!art.name.empty()) {
            putChunk(info, "INAM", zeroTerminated(art.name));
        }
        if (!art.artist.empty()) {
            putChunk(info, "IART", zeroTerminated(art.artist));
        }
        putChunk(body, "LIST", info);
    }

    // Width, height, bit count and planes stay 0: each frame's image carries its own.
    const auto frameCount = static_cast<std::uint32_t>(art.frames.size());
    Bytes header;
    put32(header, headerSize);
    put32(header, frameCount);
    put32(header, frameCount);
    put32(header, 0);
    put32(header, 0);
    put32(header, 0);
    put32(header, 0);
    put32(header, static_cast<std::uint32_t>(art.rateJiffies));
    put32(header, framesAreImages);
    putChunk(body, "anih", header);

    Bytes frames;
    putTag(frames, "fram");
    for (std::size_t frame = 0; frame < art.frames.size(); ++frame) {
        putChunk(frames, "icon", encodeCursorImage(art, frame));
    }
    putChunk(body, "LIST", frames);

    Bytes out;
    putChunk(out, "RIFF", body);
    return out;
}

}  // namespace anicursor
