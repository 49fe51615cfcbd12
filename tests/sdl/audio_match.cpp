// audio_match: checks that audio captured from the native game (raw 16-bit stereo 44100 Hz) holds
// a rendered song (a WAV file) from its first sound on: after the silence before the song starts,
// the capture must equal the rendering byte for byte for at least the given number of seconds.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The PCM bytes of a WAV file: the contents of its "data" chunk.
std::vector<unsigned char> wavData(const std::vector<unsigned char>& file) {
    std::size_t at = 12;
    while (at + 8 <= file.size()) {
        const std::size_t size = file[at + 4] | (file[at + 5] << 8) | (file[at + 6] << 16) | (static_cast<std::size_t>(file[at + 7]) << 24);
        if (std::string(file.begin() + static_cast<std::ptrdiff_t>(at), file.begin() + static_cast<std::ptrdiff_t>(at) + 4) == "data") {
            const std::size_t end = std::min(file.size(), at + 8 + size);
            return std::vector<unsigned char>(file.begin() + static_cast<std::ptrdiff_t>(at) + 8, file.begin() + static_cast<std::ptrdiff_t>(end));
        }
        at += 8 + size + (size & 1);
    }
    return {};
}

std::size_t firstSound(const std::vector<unsigned char>& pcm) {
    std::size_t at = 0;
    while (at < pcm.size() && pcm[at] == 0) {
        ++at;
    }
    return at & ~static_cast<std::size_t>(3);  // the frame it lies in
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: audio_match CAPTURE.raw RENDER.wav SECONDS\n");
        return 2;
    }
    const std::vector<unsigned char> capture = readFile(argv[1]);
    const std::vector<unsigned char> render = wavData(readFile(argv[2]));
    const double seconds = std::atof(argv[3]);
    if (render.empty()) {
        std::fprintf(stderr, "audio_match: %s holds no PCM data\n", argv[2]);
        return 2;
    }
    const std::size_t captured = firstSound(capture);
    const std::size_t rendered = firstSound(render);
    if (captured == capture.size()) {
        std::fprintf(stderr, "audio_match: the capture %s is silent (%zu bytes)\n", argv[1], capture.size());
        return 1;
    }
    std::size_t same = 0;
    while (captured + same < capture.size() && rendered + same < render.size() &&
           capture[captured + same] == render[rendered + same]) {
        ++same;
    }
    const double sameSeconds = static_cast<double>(same) / 176400.0;
    std::printf("the capture's sound starts %.3f s in and equals the rendering for %.3f s\n",
                static_cast<double>(captured) / 176400.0, sameSeconds);
    if (sameSeconds < seconds) {
        std::fprintf(stderr, "audio_match: expected at least %.3f s equal to the rendering\n", seconds);
        return 1;
    }
    return 0;
}
