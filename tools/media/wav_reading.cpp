// Reading sound files of any format through libsndfile.
#include <sndfile.h>

#include <algorithm>
#include <cmath>

#include "tools/media/wav_audio.h"

namespace media {

namespace {

bool isFloat(int format) {
    const int subformat = format & SF_FORMAT_SUBMASK;
    return subformat == SF_FORMAT_FLOAT || subformat == SF_FORMAT_DOUBLE;
}

std::int16_t toSixteenBits(double sample) {
    return static_cast<std::int16_t>(std::clamp(std::lrint(sample * 32768.0), -32768L, 32767L));
}

// Opens path and reads its frames with read(file, info); false with the reason when any step fails.
template <typename Sample, typename Read>
bool readFrames(const std::string& path, WavSamples<Sample>& audio, std::string& error, Read read) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        error = path + ": " + sf_strerror(nullptr);
        return false;
    }
    audio.rate = info.samplerate;
    audio.channels = info.channels;
    audio.samples.assign(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels), Sample{});
    const sf_count_t frames = read(file, info);
    sf_close(file);
    if (frames != info.frames) {
        error = path + ": read " + std::to_string(frames) + " of " + std::to_string(info.frames) + " frames";
        return false;
    }
    return true;
}

}  // namespace

bool readWav(const std::string& path, WavSamples<std::int16_t>& audio, std::string& error) {
    return readFrames(path, audio, error, [&audio](SNDFILE* file, const SF_INFO& info) {
        if (!isFloat(info.format)) {
            return sf_readf_short(file, audio.samples.data(), info.frames);
        }
        std::vector<double> values(audio.samples.size());
        const sf_count_t frames = sf_readf_double(file, values.data(), info.frames);
        std::transform(values.begin(), values.end(), audio.samples.begin(), toSixteenBits);
        return frames;
    });
}

bool readWav(const std::string& path, WavSamples<float>& audio, std::string& error) {
    return readFrames(path, audio, error, [&audio](SNDFILE* file, const SF_INFO& info) {
        return sf_readf_float(file, audio.samples.data(), info.frames);
    });
}

}  // namespace media
