// Writing what a simulated run produced: PNG pictures and WAV audio.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

// Writes 640x480 pixels of 0x00RRGGBB as an RGB PNG; false when the file cannot be written.
bool writePng(const std::string& path, const std::vector<std::uint32_t>& pixels, int width = 640, int height = 480);

// Writes 16-bit stereo 44100 Hz PCM bytes as a WAV file.
bool writeWav(const std::string& path, const std::vector<std::uint8_t>& pcm);

}  // namespace sim
