// The shape of a song block, walked from its position list.
#include "tools/songrender/song_info.h"

#include <algorithm>
#include <set>

namespace {

class Walker {
public:
    Walker(const std::uint8_t* song, std::uint32_t size) : song(song), size(size) {}

    bool need(std::uint64_t offset, std::uint32_t count, const char* what) {
        if (offset + count <= size) {
            return true;
        }
        if (info.error.empty()) {
            info.error = "offset " + std::to_string(offset) + ": " + what + " lies outside the song (" +
                         std::to_string(size) + " bytes)";
        }
        return false;
    }

    std::uint16_t word(std::uint32_t at) const { return static_cast<std::uint16_t>(song[at] | (song[at + 1] << 8)); }

    // Reads the entry at `offset`, adds its ticks to `ticks` and returns the next entry's offset.
    std::uint32_t entry(std::uint32_t offset, std::uint64_t& ticks) {
        std::uint32_t start = offset;
        if (!need(offset, 1, "a position entry")) {
            return 0;
        }
        std::uint8_t code = song[offset++];
        if ((code & 0x40) != 0) {
            speed = code & 0x3F;
            if (!need(offset, 1, "a position entry's pattern byte")) {
                return 0;
            }
            code = song[offset++];
        }
        if ((code & 0x80) != 0) {
            if (!need(offset, 3, "a position entry's transpositions")) {
                return 0;
            }
            offset += 3;
        }
        if (speed == 0) {
            info.error = "offset " + std::to_string(start) +
                         ": the position entry plays at speed 0, which gives rows without ticks";
            return 0;
        }
        if (std::find(info.speeds.begin(), info.speeds.end(), speed) == info.speeds.end()) {
            info.speeds.push_back(speed);
        }
        used.insert(code & 0x7F);
        std::uint32_t record = word(53) + 9u * (code & 0x7F);
        if (!need(record, 9, "a pattern record")) {
            return 0;
        }
        if (song[record] == 255) {
            info.endless = true;
            lastEndless = true;
        }
        ticks += static_cast<std::uint64_t>(song[record] + 1) * speed;
        return offset;
    }

    SongInfo walk() {
        if (size < 58) {
            info.error = "offset " + std::to_string(size) + ": the song ends here, inside its 58-byte header";
            return info;
        }
        int count = song[49];
        info.positions = count;
        info.loop = song[48];
        // The first pass: positions 0 to count - 1 from offset 58 (none when there are none).
        std::uint32_t offset = 58;
        for (int i = 0; i < count && info.error.empty(); ++i) {
            std::uint64_t ticks = 0;
            lastEndless = false;
            offset = entry(offset, ticks);
            info.firstPassTicks += ticks;
            info.positionTicks.push_back(ticks);
            info.positionEndless.push_back(lastEndless);
        }
        // One loop pass: from the loop entry to the last position, at least one entry.
        offset = word(51);
        int loopEntries = std::max(count - info.loop, 1);
        for (int i = 0; i < loopEntries && info.error.empty(); ++i) {
            offset = entry(offset, info.loopPassTicks);
        }
        info.patterns = static_cast<int>(used.size());
        return info;
    }

private:
    const std::uint8_t* song;
    std::uint32_t size;
    int speed = 0;
    bool lastEndless = false;  // the entry read last plays a pattern that never ends
    std::set<int> used;
    SongInfo info;
};

}  // namespace

SongInfo songInfo(const std::uint8_t* song, std::uint32_t size) {
    return Walker(song, size).walk();
}
