// Little-endian byte output for the cursor file writers.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace anicursor {

using Bytes = std::vector<std::uint8_t>;

inline void put8(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
}

inline void put16(Bytes& out, std::uint32_t value) {
    put8(out, value);
    put8(out, value >> 8);
}

inline void put32(Bytes& out, std::uint32_t value) {
    put16(out, value);
    put16(out, value >> 16);
}

// A four-character code such as "RIFF"; exactly four characters.
inline void putTag(Bytes& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

}  // namespace anicursor
