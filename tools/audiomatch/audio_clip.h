// A stereo recording held in memory as interleaved 16-bit samples, read from a sound file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct AudioClip {
    int rate = 0;
    std::vector<std::int16_t> samples;  // left, right, left, right, ...

    std::size_t frames() const { return samples.size() / 2; }
};

// Reads a stereo sound file of any format libsndfile knows (16-bit or float WAV, ...); float
// samples are multiplied by 32768 and rounded, clipped to the 16-bit range. On failure returns
// false with the reason in error.
bool readAudioClip(const std::string& path, AudioClip& clip, std::string& error);
