// songrender's work: options, rendering a song as the sound thread does, the WAV, the events
// and the song's shape.
#include "tools/songrender/song_render.h"

#include <CLI/CLI.hpp>

#include <bit>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <vector>

#include "game_version.h"
#include "music/level_table.h"
#include "music/sequencer.h"
#include "music/song_table.h"
#include "music/tone_generator.h"
#include "tools/songrender/song_info.h"
#include "tools/songrender/wav_file.h"

namespace {

constexpr std::uint64_t kMaxTicks = (0xFFFFFFFFull - 36) / 3528;  // what a WAV file can hold

struct Failure {
    std::string message;
};

// The song to play: its bytes, the tuning of its period table and a name for messages.
struct SongChoice {
    std::vector<std::uint8_t> bytes;
    float tuning = 0.0f;
    std::string name;
};

float parseTuning(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    float value = std::strtof(begin, &end);
    if (text.empty() || end != begin + text.size() || !std::isfinite(value) || value < 0.0f) {
        throw Failure{"--tuning must be a decimal number, 0 or more, not '" + text + "'"};
    }
    return value;
}

std::vector<std::uint8_t> readSongFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw Failure{path + ": cannot be read"};
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() > 16 * 1024 * 1024) {
        throw Failure{path + ": too large for a song (" + std::to_string(bytes.size()) + " bytes)"};
    }
    return bytes;
}

SongChoice builtInSong(int n) {
    if (n < 2 || n > 11) {
        throw Failure{"songs are numbered 2 to 11, not " + std::to_string(n)};
    }
    const SongTableEntry& entry = SongTable[n - 1];
    return {std::vector<std::uint8_t>(entry.song, entry.song + entry.size), entry.tuning, "song " + std::to_string(n)};
}

std::string tuningText(float tuning) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", static_cast<double>(tuning));
    return text;
}

void printInfo(const SongChoice& song, std::ostream& out) {
    SongInfo info = songInfo(song.bytes.data(), static_cast<std::uint32_t>(song.bytes.size()));
    if (!info.error.empty()) {
        throw Failure{song.name + ": " + info.error};
    }
    out << "positions=" << info.positions << " loop=" << info.loop << " patterns=" << info.patterns << " speeds=";
    for (std::size_t i = 0; i < info.speeds.size(); ++i) {
        out << (i == 0 ? "" : ",") << info.speeds[i];
    }
    out << " table=" << (song.tuning == 0.0f ? "octave" : "geometric") << " tuning=" << tuningText(song.tuning);
    if (info.endless) {
        out << " first_pass_ticks=endless loop_pass_ticks=endless\n";
    } else {
        out << " first_pass_ticks=" << info.firstPassTicks << " loop_pass_ticks=" << info.loopPassTicks << "\n";
    }
}

void writeEvent(std::ostream& events, std::uint64_t tick, const SoundEngine& engine) {
    events << tick;
    for (int c = 0; c < 3; ++c) {
        events << ' ' << static_cast<char>('A' + c) << '=' << engine.tonePeriod[c] << ',' << (engine.toneOff[c] == 0 ? 1 : 0)
               << ',' << (engine.noiseOff[c] == 0 ? 1 : 0) << ',' << engine.volume[c];
    }
    events << " noise=" << engine.noisePeriod << " env=" << engine.envPeriod << " shape=";
    if (sequencer.restartedShape != 0) {
        events << static_cast<int>(sequencer.restartedShape);
    } else {
        events << '-';
    }
    events << '\n';
}

// Renders as the sound thread does: startSong, then rows, and per row `speed` times stepTick
// and renderTick, one block per tick, from a fresh engine and sequencer.
void render(const SongChoice& song, std::uint64_t ticks, const std::string& wavPath, const std::string& eventsPath) {
    WavFile wav;
    if (!wav.open(wavPath)) {
        throw Failure{wavPath + ": cannot be written"};
    }
    std::ofstream events;
    if (!eventsPath.empty()) {
        events.open(eventsPath, std::ios::binary | std::ios::trunc);
        if (!events) {
            throw Failure{eventsPath + ": cannot be written"};
        }
    }
    buildLevelTable();
    SoundEngine engine;
    engine.noiseShift = 0x0000FFFF;
    sequencer = Sequencer{};
    startSongData(song.bytes.data(), static_cast<std::uint32_t>(song.bytes.size()), song.tuning);
    std::uint64_t tick = 0;
    while (tick < ticks && !sequencer.fault.raised) {
        std::uint32_t rowTicks = stepRow();
        for (std::uint32_t t = 0; t < rowTicks && tick < ticks && !sequencer.fault.raised; ++t) {
            stepTick(engine);
            if (sequencer.fault.raised) {
                break;
            }
            if (events.is_open()) {
                writeEvent(events, tick, engine);
            }
            renderTick(engine);
            wav.write(MixBlock, sizeof MixBlock);
            ++tick;
        }
    }
    bool written = wav.close();
    if (events.is_open()) {
        events.close();
        written = written && !events.fail();
    }
    if (sequencer.fault.raised) {
        std::error_code ignored;
        std::filesystem::remove(wavPath, ignored);
        if (!eventsPath.empty()) {
            std::filesystem::remove(eventsPath, ignored);
        }
        throw Failure{song.name + ": " + sequencer.fault.message};
    }
    if (!written) {
        throw Failure{wavPath + ": could not be written completely"};
    }
}

}  // namespace

int songRenderMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App cli{"Renders a song in the built-in format to a WAV file (44100 Hz, 16-bit, stereo), as the game's\n"
                 "sound thread plays it from a fresh start."};
    cli.set_version_flag("--version", std::string("songrender ") + GAME_VERSION);
    int songNumber = 0;
    std::string filePath;
    std::string tuning;
    std::string outputPath;
    std::uint64_t ticks = 0;
    double seconds = 0;
    std::string eventsPath;
    std::string infoValue;
    auto* songOption = cli.add_option("--song", songNumber, "render built-in song N (2 to 11)");
    auto* fileOption = cli.add_option("--file", filePath, "render a song file in the built-in format");
    auto* tuningOption = cli.add_option("--tuning", tuning,
                                        "with --file: the period table's base as a decimal number (the nearest 32-bit "
                                        "float); 0 selects the octave table");
    auto* outputOption = cli.add_option("-o,--output", outputPath, "the WAV file to write");
    auto* ticksOption = cli.add_option("--ticks", ticks, "render this many ticks of 1/50 s");
    auto* secondsOption = cli.add_option("--seconds", seconds, "render this many seconds (50 ticks each; default 60)");
    cli.add_option("--events", eventsPath,
                   "also write one line per tick, after its tick step (ticks count from 0): "
                   "'T A=P,t,n,v B=P,t,n,v C=P,t,n,v noise=NP env=EP shape=S'");
    auto* infoOption = cli.add_option("--info", infoValue,
                                      "print the shape of built-in song N (or of --file) on one line, with the ticks "
                                      "of the first pass and of one pass from the loop position")
                           ->expected(0, 1);
    ticksOption->excludes(secondsOption);
    try {
        try {
            cli.parse(argc, argv);
        } catch (const CLI::CallForHelp&) {
            out << cli.help();
            return 0;
        } catch (const CLI::CallForVersion& version) {
            out << version.what() << "\n";
            return 0;
        } catch (const CLI::ParseError& error) {
            throw Failure{error.what()};
        }
        bool info = infoOption->count() > 0;
        std::optional<int> infoSong;
        if (!infoValue.empty()) {
            try {
                std::size_t used = 0;
                infoSong = std::stoi(infoValue, &used);
                if (used != infoValue.size()) {
                    throw std::invalid_argument(infoValue);
                }
            } catch (const std::logic_error&) {
                throw Failure{"--info takes a song number, not '" + infoValue + "'"};
            }
        }
        int sources = (songOption->count() > 0 ? 1 : 0) + (fileOption->count() > 0 ? 1 : 0) + (infoSong ? 1 : 0);
        if (sources != 1) {
            throw Failure{"give one song: --song N, --file SONG.bin or --info N"};
        }
        if (tuningOption->count() > 0 && fileOption->count() == 0) {
            throw Failure{"--tuning goes with --file"};
        }
        SongChoice song;
        if (fileOption->count() > 0) {
            if (tuningOption->count() == 0 && !info) {
                throw Failure{"--file needs --tuning (0 for the octave table)"};
            }
            song.bytes = readSongFile(filePath);
            song.tuning = tuningOption->count() > 0 ? parseTuning(tuning) : 0.0f;
            song.name = filePath;
        } else {
            song = builtInSong(infoSong ? *infoSong : songNumber);
        }
        if (info) {
            if (outputOption->count() > 0 || ticksOption->count() > 0 || secondsOption->count() > 0 || !eventsPath.empty()) {
                throw Failure{"--info prints the song's shape and renders nothing"};
            }
            printInfo(song, out);
            return 0;
        }
        if (outputPath.empty()) {
            throw Failure{"-o OUT.wav is needed"};
        }
        std::uint64_t total = 3000;
        if (ticksOption->count() > 0) {
            total = ticks;
        } else if (secondsOption->count() > 0) {
            if (!(seconds > 0) || !std::isfinite(seconds) || seconds * 50 > static_cast<double>(kMaxTicks)) {
                throw Failure{"--seconds must be more than 0 and fit a WAV file"};
            }
            total = static_cast<std::uint64_t>(std::llround(seconds * 50));
        }
        if (total == 0 || total > kMaxTicks) {
            throw Failure{"--ticks must be 1 to " + std::to_string(kMaxTicks)};
        }
        render(song, total, outputPath, eventsPath);
        return 0;
    } catch (const Failure& failure) {
        err << "songrender: " << failure.message << "\n";
        return 2;
    }
}
