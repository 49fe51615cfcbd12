// readAnimatedCursorFile: an independent reader of animated cursor files, for checking them.
#include "ani_file_reader.h"

#include <cstring>

namespace menudemo_test {

namespace {

class View {
public:
    View(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::size_t size() const { return size_; }
    bool has(std::size_t offset, std::size_t count) const { return offset <= size_ && count <= size_ - offset; }
    std::uint32_t u8(std::size_t offset) const { return data_[offset]; }
    std::uint32_t u16(std::size_t offset) const { return u8(offset) | u8(offset + 1) << 8; }
    std::uint32_t u32(std::size_t offset) const { return u16(offset) | u16(offset + 2) << 16; }
    std::string tag(std::size_t offset) const { return std::string(reinterpret_cast<const char*>(data_ + offset), 4); }
    View sub(std::size_t offset, std::size_t count) const { return View(data_ + offset, count); }
    std::string zeroTerminated() const {
        const char* text = reinterpret_cast<const char*>(data_);
        return std::string(text, strnlen(text, size_));
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

struct Chunk {
    std::string tag;
    View data;
};

// Splits `area` into chunks; each odd-sized chunk is followed by one pad byte.
bool chunks(const View& area, std::vector<Chunk>& out, std::string& error, const std::string& where) {
    std::size_t offset = 0;
    while (offset < area.size()) {
        if (!area.has(offset, 8)) {
            error = where + ": a chunk header is cut off at offset " + std::to_string(offset);
            return false;
        }
        std::string tag = area.tag(offset);
        std::uint32_t size = area.u32(offset + 4);
        if (!area.has(offset + 8, size)) {
            error = where + ": chunk '" + tag + "' of " + std::to_string(size) + " bytes runs past the end";
            return false;
        }
        out.push_back({tag, area.sub(offset + 8, size)});
        offset += 8 + size + (size % 2);
    }
    if (offset != area.size()) {
        error = where + ": the last chunk's pad byte is missing";
        return false;
    }
    return true;
}

std::size_t stride(std::size_t width, std::size_t bitCount) {
    return (width * bitCount + 31) / 32 * 4;
}

bool readCursorImage(const View& image, CursorFrameImage& frame, std::string& error) {
    if (!image.has(0, 22) || image.u16(0) != 0 || image.u16(2) != 2 || image.u16(4) != 1) {
        error = "not a one-image cursor directory";
        return false;
    }
    frame.width = image.u8(6) == 0 ? 256 : static_cast<int>(image.u8(6));
    frame.height = image.u8(7) == 0 ? 256 : static_cast<int>(image.u8(7));
    frame.hotspotX = static_cast<int>(image.u16(10));
    frame.hotspotY = static_cast<int>(image.u16(12));
    std::uint32_t resourceSize = image.u32(14);
    std::uint32_t resourceOffset = image.u32(18);
    if (resourceOffset != 22 || static_cast<std::size_t>(resourceOffset) + resourceSize != image.size()) {
        error = "the directory's image size and offset do not match the chunk";
        return false;
    }
    View bitmap = image.sub(resourceOffset, resourceSize);
    if (!bitmap.has(0, 40) || bitmap.u32(0) != 40) {
        error = "no 40-byte bitmap header";
        return false;
    }
    std::uint32_t width = bitmap.u32(4);
    std::uint32_t doubleHeight = bitmap.u32(8);
    std::uint32_t planes = bitmap.u16(12);
    std::uint32_t bitCount = bitmap.u16(14);
    std::uint32_t compression = bitmap.u32(16);
    std::uint32_t coloursUsed = bitmap.u32(32);
    if (width != static_cast<std::uint32_t>(frame.width) ||
        doubleHeight != 2 * static_cast<std::uint32_t>(frame.height) || planes != 1 || compression != 0) {
        error = "the bitmap header disagrees with the directory entry (width " + std::to_string(width) + ", height " +
                std::to_string(doubleHeight) + ")";
        return false;
    }
    if (bitCount != 1 && bitCount != 4 && bitCount != 8) {
        error = "unsupported bit count " + std::to_string(bitCount);
        return false;
    }
    frame.bitCount = static_cast<int>(bitCount);
    std::uint32_t paletteEntries = coloursUsed == 0 ? 1u << bitCount : coloursUsed;
    std::size_t colourStride = stride(width, bitCount);
    std::size_t maskStride = stride(width, 1);
    std::size_t height = static_cast<std::size_t>(frame.height);
    std::size_t paletteOffset = 40;
    std::size_t colourOffset = paletteOffset + paletteEntries * 4;
    std::size_t maskOffset = colourOffset + colourStride * height;
    if (maskOffset + maskStride * height != bitmap.size()) {
        error = "the bitmap is " + std::to_string(bitmap.size()) + " bytes, its header asks for " +
                std::to_string(maskOffset + maskStride * height);
        return false;
    }
    frame.pixels.assign(width * height, 0);
    for (std::size_t row = 0; row < height; ++row) {
        std::size_t fileRow = height - 1 - row;  // stored bottom-up
        for (std::size_t column = 0; column < width; ++column) {
            std::size_t bit = column * bitCount;
            std::uint32_t byte = bitmap.u8(colourOffset + fileRow * colourStride + bit / 8);
            std::uint32_t index = (byte >> (8 - bitCount - bit % 8)) & ((1u << bitCount) - 1);
            if (index >= paletteEntries) {
                error = "pixel index " + std::to_string(index) + " outside the palette";
                return false;
            }
            std::uint32_t entry = paletteOffset + index * 4;
            std::int64_t rgb = bitmap.u8(entry + 2) << 16 | bitmap.u8(entry + 1) << 8 | bitmap.u8(entry);
            bool masked = (bitmap.u8(maskOffset + fileRow * maskStride + column / 8) >> (7 - column % 8)) & 1;
            std::int64_t pixel = !masked ? rgb : rgb == 0 ? transparentPixel : invertingPixel;
            frame.pixels[row * width + column] = pixel;
        }
    }
    return true;
}

}  // namespace

std::optional<AnimatedCursorFile> readAnimatedCursorFile(const std::vector<std::uint8_t>& bytes, std::string& error) {
    View file(bytes.data(), bytes.size());
    if (!file.has(0, 12) || file.tag(0) != "RIFF" || file.tag(8) != "ACON") {
        error = "not a RIFF file of form ACON";
        return std::nullopt;
    }
    if (file.u32(4) != bytes.size() - 8) {
        error = "the RIFF size " + std::to_string(file.u32(4)) + " does not match the file's " +
                std::to_string(bytes.size() - 8);
        return std::nullopt;
    }
    std::vector<Chunk> top;
    if (!chunks(file.sub(12, bytes.size() - 12), top, error, "ACON")) {
        return std::nullopt;
    }
    AnimatedCursorFile cursor;
    bool haveHeader = false;
    bool haveFrames = false;
    for (const Chunk& chunk : top) {
        if (chunk.tag == "anih") {
            if (chunk.data.size() != 36 || chunk.data.u32(0) != 36) {
                error = "the anih chunk is not 36 bytes";
                return std::nullopt;
            }
            cursor.headerSize = chunk.data.u32(0);
            cursor.frameCount = chunk.data.u32(4);
            cursor.stepCount = chunk.data.u32(8);
            cursor.width = chunk.data.u32(12);
            cursor.height = chunk.data.u32(16);
            cursor.bitCount = chunk.data.u32(20);
            cursor.planes = chunk.data.u32(24);
            cursor.rateJiffies = chunk.data.u32(28);
            cursor.flags = chunk.data.u32(32);
            haveHeader = true;
        } else if (chunk.tag == "rate") {
            cursor.hasRateChunk = true;
        } else if (chunk.tag == "seq ") {
            cursor.hasSequenceChunk = true;
        } else if (chunk.tag == "LIST" && chunk.data.has(0, 4)) {
            std::string type = chunk.data.tag(0);
            std::vector<Chunk> items;
            if (!chunks(chunk.data.sub(4, chunk.data.size() - 4), items, error, type)) {
                return std::nullopt;
            }
            for (const Chunk& item : items) {
                if (type == "INFO" && item.tag == "INAM") {
                    cursor.name = item.data.zeroTerminated();
                } else if (type == "INFO" && item.tag == "IART") {
                    cursor.artist = item.data.zeroTerminated();
                } else if (type == "fram" && item.tag == "icon") {
                    CursorFrameImage frame;
                    if (!readCursorImage(item.data, frame, error)) {
                        error = "frame " + std::to_string(cursor.frames.size() + 1) + ": " + error;
                        return std::nullopt;
                    }
                    cursor.frames.push_back(std::move(frame));
                } else {
                    error = "unexpected chunk '" + item.tag + "' in list " + type;
                    return std::nullopt;
                }
            }
            haveFrames = haveFrames || type == "fram";
        } else {
            error = "unexpected chunk '" + chunk.tag + "'";
            return std::nullopt;
        }
    }
    if (!haveHeader || !haveFrames) {
        error = haveHeader ? "no fram list" : "no anih chunk";
        return std::nullopt;
    }
    if (cursor.frameCount != cursor.frames.size()) {
        error = "anih announces " + std::to_string(cursor.frameCount) + " frames, the file has " +
                std::to_string(cursor.frames.size());
        return std::nullopt;
    }
    return cursor;
}

}  // namespace menudemo_test
