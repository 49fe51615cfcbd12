// What songrender writes where: the sound file format of an output (by --format or by the
// output's extension) and whether standard output may take the audio.
#pragma once

#include <optional>
#include <string>

#include "tools/media/encoded_audio.h"

// The format of output `path`: `formatOption` (--format) when given, else the path's extension
// (.wav, .flac, .ogg). Standard output ("-") and an existing device or FIFO without such an
// extension take WAV. Returns nullopt, with a one-line reason in error, for an unknown --format,
// an extension that names another format than --format, or a file path without a known
// extension: such an output is refused, never written as WAV.
std::optional<media::AudioFormat> chooseOutputFormat(const std::string& path, const std::string& formatOption,
                                                     std::string& error);

// The reason standard output may not take the audio: a terminal (binary audio would scramble
// it). Empty when it may: a pipe, a file or a device.
std::string standardOutputRefusal(const std::string& path, bool standardOutputIsTerminal);
