// The WAV header and the streamed writer.
//
// Writing is our own: libsndfile refuses to write a WAV file to a pipe, and a streamed file's
// header must be written before its length is known.
#include "tools/media/wav_audio.h"

#include "tools/media/output_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace media {

namespace {

class HeaderWriter {
public:
    explicit HeaderWriter(std::uint8_t* bytes) : at_(bytes) {}
    void text(const char* four) {
        std::memcpy(at_, four, 4);
        at_ += 4;
    }
    void put32(std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            *at_++ = static_cast<std::uint8_t>(value >> (8 * i));
        }
    }
    void put16(std::uint16_t value) {
        *at_++ = static_cast<std::uint8_t>(value);
        *at_++ = static_cast<std::uint8_t>(value >> 8);
    }

private:
    std::uint8_t* at_;
};

}  // namespace

WavHeader wavHeader(std::uint32_t riffBytes, std::uint32_t dataBytes) {
    WavHeader bytes{};
    HeaderWriter out(bytes.data());
    out.text("RIFF");
    out.put32(riffBytes);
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

StdioWavSink::StdioWavSink(std::FILE* file) : file_(file), seekable_(std::fseek(file, 0, SEEK_CUR) == 0) {}

bool StdioWavSink::write(const void* bytes, std::size_t size) {
    return std::fwrite(bytes, 1, size, file_) == size;
}

bool StdioWavSink::rewind() {
    return std::fseek(file_, 0, SEEK_SET) == 0;
}

bool OutputFileWavSink::write(const void* bytes, std::size_t size) {
    file_.write(bytes, size);
    return !file_.failed();
}

bool OutputFileWavSink::seekable() const {
    return file_.seekable();
}

bool OutputFileWavSink::rewind() {
    return std::fseek(file_.file(), 0, SEEK_SET) == 0;
}

StreamWavSink::StreamWavSink(std::ostream& stream) : stream_(stream), seekable_(stream.tellp() != std::streampos(-1)) {}

bool StreamWavSink::write(const void* bytes, std::size_t size) {
    return static_cast<bool>(stream_.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size)));
}

bool StreamWavSink::rewind() {
    return static_cast<bool>(stream_.seekp(0));
}

WavWriter::WavWriter(WavSink& sink, std::optional<std::uint64_t> knownDataBytes)
    : sink_(sink), knownDataBytes_(knownDataBytes) {
    WavHeader header{};
    if (knownDataBytes_.has_value()) {
        header = wavHeader(static_cast<std::uint32_t>(std::min(*knownDataBytes_, kWavMaxDataBytes)));
    } else {
        // On a seekable sink the sizes are placeholders until finish.
        const std::uint32_t unknown = sink_.seekable() ? 0 : kWavUnknownSize;
        header = wavHeader(unknown, unknown);
    }
    failed_ = !sink_.write(header.data(), header.size());
}

bool WavWriter::append(const void* pcm, std::size_t size) {
    dataBytes_ += size;
    if (!failed_ && dataBytes_ <= kWavMaxDataBytes) {
        failed_ = !sink_.write(pcm, size);
    }
    return !failed_ && dataBytes_ <= kWavMaxDataBytes;
}

bool WavWriter::finish(std::string& error) {
    if (dataBytes_ > kWavMaxDataBytes) {
        error = "the audio is too long for a WAV file (" + std::to_string(dataBytes_) + " bytes)";
        return false;
    }
    if (failed_) {
        error = "write failed";
        return false;
    }
    if (knownDataBytes_.has_value()) {
        if (*knownDataBytes_ != dataBytes_) {
            error = "the audio is " + std::to_string(dataBytes_) + " bytes, not the " +
                    std::to_string(*knownDataBytes_) + " its header gives";
            return false;
        }
        return true;
    }
    if (!sink_.seekable()) {
        return true;
    }
    if (!sink_.rewind()) {
        error = "cannot go back to the WAV header";
        return false;
    }
    const WavHeader header = wavHeader(static_cast<std::uint32_t>(dataBytes_));
    if (!sink_.write(header.data(), header.size())) {
        error = "write failed";
        return false;
    }
    return true;
}

bool writeWavFile(const std::string& path, const std::vector<std::int16_t>& samples, std::string& error) {
    const bool toStandardOutput = path == "-";
    std::FILE* file = toStandardOutput ? stdout : std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    StdioWavSink sink(file);
    const std::uint64_t bytes = samples.size() * sizeof(std::int16_t);
    WavWriter writer(sink, bytes);
    writer.append(samples.data(), static_cast<std::size_t>(bytes));
    bool written = writer.finish(error);
    if ((toStandardOutput ? std::fflush(file) : std::fclose(file)) != 0 && written) {
        error = std::strerror(errno);
        written = false;
    }
    if (!written) {
        error = path + ": " + error;
    }
    return written;
}

}  // namespace media
