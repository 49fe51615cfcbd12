// Writing what a simulated run produced: PNG pictures and WAV audio, into output files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/media/output_file.h"
#include "tools/media/png_image.h"
#include "tools/media/wav_audio.h"

namespace sim {

using media::OutputFile;

// Writes 640x480 pixels of 0x00RRGGBB as an RGB PNG; a failure is marked on the file.
void writePng(OutputFile& file, const std::vector<std::uint32_t>& pixels, int width = 640, int height = 480);

// A WAV file of 16-bit stereo 44100 Hz PCM, written as the audio plays: the header first, with
// its sizes filled in by finish once the length is known.
class WavWriter {
public:
    explicit WavWriter(OutputFile& file);
    void append(const std::uint8_t* pcm, std::size_t size);
    // Fills in the header's sizes (on a file that cannot seek, they stay at the "unknown length"
    // value 0xFFFFFFFF); marks the file failed when the audio is too long for a WAV file.
    void finish();

private:
    media::OutputFileWavSink sink_;
    media::WavWriter writer_;
};

}  // namespace sim
