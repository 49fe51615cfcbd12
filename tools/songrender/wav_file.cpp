// A WAV file of 44100 Hz 16-bit stereo PCM.
#include "tools/songrender/wav_file.h"

namespace {

void put32(std::ofstream& out, std::uint32_t value) {
    char bytes[4] = {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
                     static_cast<char>(value >> 24)};
    out.write(bytes, 4);
}

void put16(std::ofstream& out, std::uint16_t value) {
    char bytes[2] = {static_cast<char>(value), static_cast<char>(value >> 8)};
    out.write(bytes, 2);
}

void header(std::ofstream& out, std::uint32_t dataBytes) {
    out.write("RIFF", 4);
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);       // PCM
    put16(out, 2);       // stereo
    put32(out, 44100);   // frames per second
    put32(out, 176400);  // bytes per second
    put16(out, 4);       // bytes per frame
    put16(out, 16);      // bits per sample
    out.write("data", 4);
    put32(out, dataBytes);
}

}  // namespace

bool WavFile::open(const std::string& path) {
    out.open(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        return false;
    }
    header(out, 0);
    return static_cast<bool>(out);
}

void WavFile::write(const void* bytes, std::uint32_t count) {
    out.write(static_cast<const char*>(bytes), count);
    dataBytes += count;
}

bool WavFile::close() {
    out.seekp(0);
    header(out, dataBytes);
    out.close();
    return !out.fail();
}
