// Sound file formats by name and extension, and FLAC and Ogg Vorbis written through libsndfile's
// virtual input/output onto an output file.
#include "tools/media/encoded_audio.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "tools/media/output_file.h"

namespace media {

namespace {

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char letter) { return static_cast<char>(std::tolower(letter)); });
    return text;
}

}  // namespace

// libsndfile's view of the output file: written in order, and seekable only where the file is
// (the FLAC encoder goes back to its header at the end; on a pipe that step is left out).
struct EncodedAudioCallbacks {
    static EncodedAudioWriter& writer(void* data) { return *static_cast<EncodedAudioWriter*>(data); }

    static sf_count_t length(void* data) { return writer(data).length_; }

    static sf_count_t seek(sf_count_t offset, int whence, void* data) {
        EncodedAudioWriter& self = writer(data);
        sf_count_t target = whence == SEEK_SET   ? offset
                            : whence == SEEK_CUR ? self.position_ + offset
                                                 : self.length_ + offset;
        if (target == self.position_) {
            return target;
        }
        if (!self.file_.seekable() || target < 0 || target > self.length_ ||
            std::fseek(self.file_.file(), static_cast<long>(target), SEEK_SET) != 0) {
            return -1;
        }
        self.position_ = target;
        return target;
    }

    static sf_count_t read(void*, sf_count_t, void*) { return 0; }

    static sf_count_t write(const void* bytes, sf_count_t size, void* data) {
        EncodedAudioWriter& self = writer(data);
        self.file_.write(bytes, static_cast<std::size_t>(size));
        if (self.file_.failed()) {
            return 0;
        }
        self.position_ += size;
        self.length_ = std::max(self.length_, self.position_);
        return size;
    }

    static sf_count_t tell(void* data) { return writer(data).position_; }
};

const char* audioFormatName(AudioFormat format) {
    switch (format) {
    case AudioFormat::flac:
        return "flac";
    case AudioFormat::ogg:
        return "ogg";
    case AudioFormat::wav:
        break;
    }
    return "wav";
}

std::optional<AudioFormat> audioFormatNamed(const std::string& name) {
    const std::string lower = lowerCase(name);
    for (AudioFormat format : {AudioFormat::wav, AudioFormat::flac, AudioFormat::ogg}) {
        if (lower == audioFormatName(format)) {
            return format;
        }
    }
    return std::nullopt;
}

std::optional<AudioFormat> audioFormatOfPath(const std::string& path) {
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return std::nullopt;
    }
    return audioFormatNamed(path.substr(dot + 1));
}

EncodedAudioWriter::EncodedAudioWriter(OutputFile& file, AudioFormat format) : file_(file) {
    SF_VIRTUAL_IO callbacks{&EncodedAudioCallbacks::length, &EncodedAudioCallbacks::seek, &EncodedAudioCallbacks::read,
                            &EncodedAudioCallbacks::write, &EncodedAudioCallbacks::tell};
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = format == AudioFormat::ogg ? SF_FORMAT_OGG | SF_FORMAT_VORBIS : SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    if (format == AudioFormat::wav) {
        error_ = "WAV is written by WavWriter";
        return;
    }
    stream_ = sf_open_virtual(&callbacks, SFM_WRITE, &info, this);
    if (stream_ == nullptr) {
        error_ = sf_strerror(nullptr);
    }
}

EncodedAudioWriter::~EncodedAudioWriter() {
    if (stream_ != nullptr) {
        sf_close(stream_);
    }
}

bool EncodedAudioWriter::append(const void* pcm, std::size_t size) {
    if (stream_ == nullptr || !error_.empty()) {
        return false;
    }
    const sf_count_t frames = static_cast<sf_count_t>(size / 4);
    if (sf_writef_short(stream_, static_cast<const short*>(pcm), frames) != frames) {
        error_ = file_.failed() ? "write failed" : sf_strerror(stream_);
        return false;
    }
    return true;
}

bool EncodedAudioWriter::finish(std::string& error) {
    if (stream_ != nullptr) {
        const int closed = sf_close(stream_);
        stream_ = nullptr;
        if (closed != 0 && error_.empty()) {
            error_ = sf_error_number(closed);
        }
    }
    if (error_.empty() && file_.failed()) {
        error_ = "write failed";
    }
    if (!error_.empty()) {
        error = error_;
        return false;
    }
    return true;
}

}  // namespace media
