// PNG and WAV outputs, written through the media library into output files.
#include "tools/gamesim/outputs.h"

#include <cstdio>

namespace sim {

void writePng(OutputFile& file, const std::vector<std::uint32_t>& pixels, int width, int height) {
    if (file.failed()) {
        return;
    }
    const media::PixelView picture{pixels.data(), width, height,
                                   static_cast<std::size_t>(width) * sizeof(std::uint32_t)};
    std::string error;
    if (!media::writePng(file.file(), picture, media::PngOptions{}, error)) {
        file.fail(error);
    }
}

WavWriter::WavWriter(OutputFile& file) : sink_(file), writer_(sink_) {}

void WavWriter::append(const std::uint8_t* pcm, std::size_t size) {
    writer_.append(pcm, size);
}

void WavWriter::finish() {
    std::string error;
    if (!writer_.finish(error)) {
        sink_.file().fail(error);  // a failed write keeps its own reason
    }
}

}  // namespace sim
