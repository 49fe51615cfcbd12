// audio_match: checks that audio captured from the native game (raw 16-bit stereo 44100 Hz) holds
// a rendered song (a WAV file) from its first sound on. The game writes each block into its slot
// of the looping stream; a block written late (a busy machine) leaves the slot's old bytes to be
// played: silence, or what that slot played one ring length earlier. So from the first sound on,
// every frame must be the rendering's frame at its place, or such a stale one; and at least the
// given number of seconds must be the rendering's.
// Usage: audio_match CAPTURE.raw RENDER.wav SECONDS
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/sound_stream.h"
#include "tools/media/wav_audio.h"

namespace {

constexpr std::size_t kFrameBytes = 4;
constexpr double kBytesPerSecond = 176400.0;

std::vector<unsigned char> readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The PCM bytes of a WAV file, 16-bit little-endian as the capture holds them; empty, with the
// reason on standard error, when it cannot be read.
std::vector<unsigned char> wavData(const char* path) {
    media::WavSamples<std::int16_t> audio;
    std::string error;
    if (!media::readWav(path, audio, error)) {
        std::fprintf(stderr, "audio_match: %s\n", error.c_str());
        return {};
    }
    std::vector<unsigned char> bytes;
    bytes.reserve(audio.samples.size() * 2);
    for (const std::int16_t sample : audio.samples) {
        const auto bits = static_cast<std::uint16_t>(sample);
        bytes.push_back(static_cast<unsigned char>(bits & 0xFF));
        bytes.push_back(static_cast<unsigned char>(bits >> 8));
    }
    return bytes;
}

bool silentFrame(const unsigned char* frame) {
    return frame[0] == 0 && frame[1] == 0 && frame[2] == 0 && frame[3] == 0;
}

std::size_t firstSound(const std::vector<unsigned char>& pcm) {
    std::size_t at = 0;
    while (at + kFrameBytes <= pcm.size() && silentFrame(&pcm[at])) {
        at += kFrameBytes;
    }
    return at;
}

// Where in the rendering the bytes capture[from, from + length) lie, frame-aligned; npos if nowhere.
std::size_t findInRendering(const std::vector<unsigned char>& capture, std::size_t from, std::size_t length,
                            const std::vector<unsigned char>& render) {
    for (std::size_t at = 0; at + length <= render.size(); at += kFrameBytes) {
        if (std::memcmp(&render[at], &capture[from], length) == 0) {
            return at;
        }
    }
    return std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: audio_match CAPTURE.raw RENDER.wav SECONDS\n");
        return 2;
    }
    std::vector<unsigned char> capture = readFile(argv[1]);
    capture.resize(capture.size() / kFrameBytes * kFrameBytes);  // a capture still being written
    const std::vector<unsigned char> render = wavData(argv[2]);
    const double seconds = std::atof(argv[3]);
    if (render.empty()) {
        std::fprintf(stderr, "audio_match: %s holds no PCM data\n", argv[2]);
        return 2;
    }
    const std::size_t start = firstSound(capture);
    if (start == capture.size()) {
        std::fprintf(stderr, "audio_match: the capture %s is silent (%zu bytes)\n", argv[1], capture.size());
        return 1;
    }
    // The first sound heard is the rendering's at its place: from there on the capture is the
    // song until the next late block.
    const std::size_t window = std::min<std::size_t>(kBlockBytes, capture.size() - start);
    const std::size_t startInRendering = findInRendering(capture, start, window, render);
    if (startInRendering == std::string::npos) {
        std::fprintf(stderr, "audio_match: the capture's first sound (%.3f s in) is nowhere in the rendering\n",
                     static_cast<double>(start) / kBytesPerSecond);
        return 1;
    }
    // Late blocks at the start may hide the song's first sound, but not for long.
    if (startInRendering > firstSound(render) + static_cast<std::size_t>(kBytesPerSecond)) {
        std::fprintf(stderr, "audio_match: the capture's first sound is %.3f s into the rendering, not at its start\n",
                     static_cast<double>(startInRendering) / kBytesPerSecond);
        return 1;
    }
    std::size_t same = 0;
    std::size_t stale = 0;
    std::size_t silent = 0;
    std::size_t at = start;
    for (; at < capture.size() && at - start + startInRendering < render.size(); at += kFrameBytes) {
        const unsigned char* frame = &capture[at];
        if (std::memcmp(frame, &render[at - start + startInRendering], kFrameBytes) == 0) {
            same += kFrameBytes;
        } else if (silentFrame(frame)) {
            silent += kFrameBytes;
        } else if (at >= kStreamBytes && std::memcmp(frame, &capture[at - kStreamBytes], kFrameBytes) == 0) {
            stale += kFrameBytes;
        } else {
            std::fprintf(stderr,
                         "audio_match: the frame %.4f s into the capture is neither the rendering's (%.4f s into it) "
                         "nor a stale one\n",
                         static_cast<double>(at) / kBytesPerSecond,
                         static_cast<double>(at - start + startInRendering) / kBytesPerSecond);
            return 1;
        }
    }
    std::printf(
        "the capture's sound starts %.3f s in, %.3f s into the rendering; of the %.3f s after it, %.3f s equal "
        "the rendering, %.3f s are silent and %.3f s stale (late blocks)\n",
        static_cast<double>(start) / kBytesPerSecond, static_cast<double>(startInRendering) / kBytesPerSecond,
        static_cast<double>(at - start) / kBytesPerSecond, static_cast<double>(same) / kBytesPerSecond,
        static_cast<double>(silent) / kBytesPerSecond, static_cast<double>(stale) / kBytesPerSecond);
    if (static_cast<double>(same) / kBytesPerSecond < seconds) {
        std::fprintf(stderr, "audio_match: expected at least %.3f s equal to the rendering\n", seconds);
        return 1;
    }
    return 0;
}
