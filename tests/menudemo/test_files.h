// Paths of the files the menudemo tests read, and a whole-file reader.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace menudemo_test {

// MENUDEMO_SOURCE_DIR and MENUDEMO_WIN32_BUILD_DIR come from tests/menudemo/CMakeLists.txt.
inline std::filesystem::path menudemoSourceDir() {
    return MENUDEMO_SOURCE_DIR;
}

inline std::filesystem::path win32BuildDir() {
    return MENUDEMO_WIN32_BUILD_DIR;
}

inline std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& path) {
    std::ifstream input(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
}

}  // namespace menudemo_test
