// Reading a stereo sound file into an AudioClip.
#include "tools/audiomatch/audio_clip.h"

#include "tools/media/wav_audio.h"

bool readAudioClip(const std::string& path, AudioClip& clip, std::string& error) {
    media::WavSamples<std::int16_t> audio;
    if (!media::readWav(path, audio, error)) {
        return false;
    }
    if (audio.channels != 2) {
        error = path + ": " + std::to_string(audio.channels) + " channels, expected 2";
        return false;
    }
    clip.rate = audio.rate;
    clip.samples = std::move(audio.samples);
    return true;
}
