// Sound file formats the tools write (WAV, FLAC, Ogg Vorbis), told by name or by a path's
// extension, and a writer that encodes 16-bit stereo 44100 Hz audio as FLAC or Ogg Vorbis into
// an output file through libsndfile.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <sndfile.h>

namespace media {

class OutputFile;

enum class AudioFormat { wav, flac, ogg };

// "wav", "flac" or "ogg".
const char* audioFormatName(AudioFormat format);
// The format called `name` ("wav", "flac", "ogg", in any case); nullopt for any other name.
std::optional<AudioFormat> audioFormatNamed(const std::string& name);
// The format a path's extension names (.wav, .flac, .ogg, in any case); nullopt for a path
// without one of those.
std::optional<AudioFormat> audioFormatOfPath(const std::string& path);

// Encodes FLAC (16-bit, lossless) or Ogg Vorbis into an output file, whose own write failures it
// reports. A FLAC stream on an output that cannot seek (a pipe) is complete but does not carry
// its length.
class EncodedAudioWriter {
public:
    // Starts the stream; a failure to start is reported by append and finish.
    EncodedAudioWriter(OutputFile& file, AudioFormat format);
    EncodedAudioWriter(const EncodedAudioWriter&) = delete;
    EncodedAudioWriter& operator=(const EncodedAudioWriter&) = delete;
    ~EncodedAudioWriter();

    // Appends interleaved 16-bit stereo sample bytes (whole frames). False once anything failed.
    bool append(const void* pcm, std::size_t size);
    // Ends the stream. False, with the reason in error, when it could not be started or written.
    bool finish(std::string& error);

private:
    OutputFile& file_;
    SNDFILE* stream_ = nullptr;
    sf_count_t position_ = 0;
    sf_count_t length_ = 0;
    std::string error_;

    friend struct EncodedAudioCallbacks;
};

}  // namespace media
