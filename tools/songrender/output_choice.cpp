// The output's format and the standard output check of songrender.
#include "tools/songrender/output_choice.h"

#include <sys/stat.h>

namespace {

// "-", or an existing device or FIFO: written in place, as a stream, whatever its name.
bool isStream(const std::string& path) {
    struct stat status {};
    return path == "-" || (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode));
}

}  // namespace

std::optional<media::AudioFormat> chooseOutputFormat(const std::string& path, const std::string& formatOption,
                                                     std::string& error) {
    const std::optional<media::AudioFormat> named = media::audioFormatOfPath(path);
    if (!formatOption.empty()) {
        const std::optional<media::AudioFormat> given = media::audioFormatNamed(formatOption);
        if (!given) {
            error = "--format takes wav, flac or ogg, not '" + formatOption + "'";
            return std::nullopt;
        }
        if (named && *named != *given) {
            error = "-o " + path + ": its extension says " + std::string(media::audioFormatName(*named)) +
                    ", but --format says " + media::audioFormatName(*given);
            return std::nullopt;
        }
        return given;
    }
    if (named) {
        return named;
    }
    if (isStream(path)) {
        return media::AudioFormat::wav;
    }
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    error = "-o " + path + ": " +
            (hasExtension ? "unknown extension '" + path.substr(dot) + "'" : std::string("no extension")) +
            "; give a .wav, .flac or .ogg file, or --format wav|flac|ogg";
    return std::nullopt;
}

std::string standardOutputRefusal(const std::string& path, bool standardOutputIsTerminal) {
    if (path != "-" || !standardOutputIsTerminal) {
        return "";
    }
    return "-o - writes binary audio, and standard output is a terminal; pipe it (-o - | aplay) or give a file";
}
