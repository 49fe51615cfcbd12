// The header of a WAV file of 44100 Hz 16-bit stereo PCM.
#include "tools/songrender/wav_file.h"

#include <cstring>

namespace {

class HeaderWriter {
public:
    explicit HeaderWriter(std::uint8_t* bytes) : at(bytes) {}
    void text(const char* four) {
        std::memcpy(at, four, 4);
        at += 4;
    }
    void put32(std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            *at++ = static_cast<std::uint8_t>(value >> (8 * i));
        }
    }
    void put16(std::uint16_t value) {
        *at++ = static_cast<std::uint8_t>(value);
        *at++ = static_cast<std::uint8_t>(value >> 8);
    }

private:
    std::uint8_t* at;
};

}  // namespace

std::array<std::uint8_t, kWavHeaderBytes> wavHeader(std::uint32_t dataBytes) {
    std::array<std::uint8_t, kWavHeaderBytes> bytes{};
    HeaderWriter out(bytes.data());
    out.text("RIFF");
    out.put32(36 + dataBytes);
    out.text("WAVE");
    out.text("fmt ");
    out.put32(16);
    out.put16(1);       // PCM
    out.put16(2);       // stereo
    out.put32(44100);   // frames per second
    out.put32(176400);  // bytes per second
    out.put16(4);       // bytes per frame
    out.put16(16);      // bits per sample
    out.text("data");
    out.put32(dataBytes);
    return bytes;
}
