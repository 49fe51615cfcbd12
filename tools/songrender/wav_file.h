// The header of a WAV file of 44100 Hz 16-bit stereo PCM.
#pragma once

#include <array>
#include <cstdint>

inline constexpr std::size_t kWavHeaderBytes = 44;

// The header of a file whose sample data is dataBytes long: written once, before the samples, so
// that the file can go to a pipe.
std::array<std::uint8_t, kWavHeaderBytes> wavHeader(std::uint32_t dataBytes);
