// WAV audio: the 44-byte header of 16-bit stereo 44100 Hz PCM, a writer that streams samples after
// it to a file, a stream or standard output, and reading any WAV file's samples (libsndfile).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace media {

inline constexpr std::size_t kWavHeaderBytes = 44;
// The most sample bytes a WAV file holds: its RIFF size, 36 more, must fit 32 bits.
inline constexpr std::uint64_t kWavMaxDataBytes = 0xFFFFFFFFull - 36;
// The sizes in the header of a stream whose length was not known when it was written.
inline constexpr std::uint32_t kWavUnknownSize = 0xFFFFFFFF;

using WavHeader = std::array<std::uint8_t, kWavHeaderBytes>;

// The header of 16-bit stereo PCM at 44100 Hz: RIFF size riffBytes, data size dataBytes.
WavHeader wavHeader(std::uint32_t riffBytes, std::uint32_t dataBytes);
// The header of a file of dataBytes of samples.
inline WavHeader wavHeader(std::uint32_t dataBytes) {
    return wavHeader(36 + dataBytes, dataBytes);
}

// Where a WavWriter's bytes go.
class WavSink {
public:
    virtual ~WavSink() = default;
    // Writes all the bytes; false when they could not be.
    virtual bool write(const void* bytes, std::size_t size) = 0;
    // True when the output can go back to its start (a regular file; not a pipe).
    virtual bool seekable() const = 0;
    // Goes back to the start of the output; false when it cannot.
    virtual bool rewind() = 0;
};

// A stdio file: one opened on a path, or standard output.
class StdioWavSink : public WavSink {
public:
    explicit StdioWavSink(std::FILE* file);
    bool write(const void* bytes, std::size_t size) override;
    bool seekable() const override { return seekable_; }
    bool rewind() override;

private:
    std::FILE* file_;
    bool seekable_;
};

class OutputFile;

// A tool's output file (a failed write is marked on the file); seekable where the file is.
class OutputFileWavSink : public WavSink {
public:
    explicit OutputFileWavSink(OutputFile& file) : file_(file) {}
    bool write(const void* bytes, std::size_t size) override;
    bool seekable() const override;
    bool rewind() override;
    OutputFile& file() { return file_; }

private:
    OutputFile& file_;
};

// A C++ output stream; seekable when it can tell its position.
class StreamWavSink : public WavSink {
public:
    explicit StreamWavSink(std::ostream& stream);
    bool write(const void* bytes, std::size_t size) override;
    bool seekable() const override { return seekable_; }
    bool rewind() override;

private:
    std::ostream& stream_;
    bool seekable_;
};

// Writes a WAV file of 16-bit stereo 44100 Hz PCM as the samples come: the header first, then
// each block as it is appended.
class WavWriter {
public:
    // Writes the header. With the length known up front, its sizes are final (what a pipe needs);
    // otherwise finish fills them in on a seekable sink, and on a pipe they stay kWavUnknownSize.
    explicit WavWriter(WavSink& sink, std::optional<std::uint64_t> knownDataBytes = std::nullopt);

    // Appends sample bytes. False once a write has failed or the audio has grown too long for a
    // WAV file; nothing more is written then.
    bool append(const void* pcm, std::size_t size);

    // Completes the header. False, with the reason in error, when a write failed, the audio is
    // too long for a WAV file, is not the length given up front, or the header cannot be reached.
    bool finish(std::string& error);

private:
    WavSink& sink_;
    std::optional<std::uint64_t> knownDataBytes_;
    std::uint64_t dataBytes_ = 0;
    bool failed_ = false;
};

// Writes interleaved stereo samples as a whole WAV file at path, or to standard output for "-".
bool writeWavFile(const std::string& path, const std::vector<std::int16_t>& samples, std::string& error);

// The samples of a sound file, interleaved: left, right, left, right, ... for stereo.
template <typename Sample>
struct WavSamples {
    int rate = 0;
    int channels = 0;
    std::vector<Sample> samples;

    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

// Reads a sound file of any format libsndfile knows (16-bit or float WAV, ...). As 16-bit
// samples, float samples are multiplied by 32768 and rounded, clipped to the 16-bit range (the
// inverse of how audio systems turn 16-bit samples into float, so such a signal comes back
// exactly); as float, 16-bit samples are divided by 32768. False, with the reason naming the
// path in error, when the file cannot be read whole.
bool readWav(const std::string& path, WavSamples<std::int16_t>& audio, std::string& error);
bool readWav(const std::string& path, WavSamples<float>& audio, std::string& error);

}  // namespace media
