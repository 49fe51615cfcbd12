// Reading a stereo sound file into an AudioClip.
#include "tools/audiomatch/audio_clip.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>

namespace {

bool isFloat(int format) {
    const int subformat = format & SF_FORMAT_SUBMASK;
    return subformat == SF_FORMAT_FLOAT || subformat == SF_FORMAT_DOUBLE;
}

// A float sample in 16-bit units: the inverse of dividing by 32768, as audio systems convert
// 16-bit samples to float, so a converted 16-bit signal comes back exactly; clipped, not wrapped.
std::int16_t toSixteenBits(double sample) {
    return static_cast<std::int16_t>(std::clamp(std::lrint(sample * 32768.0), -32768L, 32767L));
}

}  // namespace

bool readAudioClip(const std::string& path, AudioClip& clip, std::string& error) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        error = path + ": " + sf_strerror(nullptr);
        return false;
    }
    if (info.channels != 2) {
        error = path + ": " + std::to_string(info.channels) + " channels, expected 2";
        sf_close(file);
        return false;
    }
    clip.rate = info.samplerate;
    const auto samples = static_cast<std::size_t>(info.frames) * 2;
    clip.samples.assign(samples, 0);
    sf_count_t read = 0;
    if (isFloat(info.format)) {
        std::vector<double> values(samples);
        read = sf_readf_double(file, values.data(), info.frames);
        std::transform(values.begin(), values.end(), clip.samples.begin(), toSixteenBits);
    } else {
        read = sf_readf_short(file, clip.samples.data(), info.frames);
    }
    sf_close(file);
    if (read != info.frames) {
        error = path + ": read " + std::to_string(read) + " of " + std::to_string(info.frames) + " frames";
        return false;
    }
    return true;
}
