// songrender's work: the options, the song list and shape, and rendering a song (or a sound
// effect) as the sound thread does to a WAV, FLAC or Ogg Vorbis file (or standard output) and an
// events file, or playing a song aloud.
#include "tools/songrender/song_render.h"

#include <CLI/CLI.hpp>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "game_version.h"
#include "music/sequencer.h"
#include "music/sound_effects.h"
#include "music/song_table.h"
#include "music/tone_generator.h"
#include "tools/media/encoded_audio.h"
#include "tools/media/output_file.h"
#include "tools/media/wav_audio.h"
#include "tools/songrender/effect_renderer.h"
#include "tools/songrender/output_choice.h"
#include "tools/songrender/progress_bar.h"
#include "tools/songrender/song_file.h"
#include "tools/songrender/song_info.h"
#include "tools/songrender/song_player.h"
#include "tools/songrender/song_renderer.h"

namespace {

constexpr std::uint64_t kMaxTicks = media::kWavMaxDataBytes / (kFramesPerTick * 4);  // what a WAV file can hold
constexpr std::uint64_t kProgressTicks = 600 * 50;                                   // renders this long show progress

struct Failure {
    std::string message;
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

// "A", "b", ... as a channel bit (1 for A, 2 for B, 4 for C).
std::uint32_t channelBits(const std::vector<std::string>& names, const char* option) {
    std::uint32_t bits = 0;
    for (const std::string& name : names) {
        if (name.size() != 1 || (std::toupper(static_cast<unsigned char>(name[0])) < 'A' ||
                                 std::toupper(static_cast<unsigned char>(name[0])) > 'C')) {
            throw Failure{std::string(option) + " takes a channel A, B or C, not '" + name + "'"};
        }
        bits |= 1u << (std::toupper(static_cast<unsigned char>(name[0])) - 'A');
    }
    return bits;
}

std::string tuningText(float tuning) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", static_cast<double>(tuning));
    return text;
}

SongInfo walkedInfo(const SongChoice& song) {
    SongInfo info = songInfo(song.bytes.data(), static_cast<std::uint32_t>(song.bytes.size()));
    if (!info.error.empty()) {
        throw Failure{song.label + ": " + info.error};
    }
    return info;
}

void printInfo(const SongChoice& song, std::ostream& out) {
    SongInfo info = walkedInfo(song);
    out << "positions=" << info.positions << " loop=" << info.loop << " patterns=" << info.patterns << " speeds=";
    for (std::size_t i = 0; i < info.speeds.size(); ++i) {
        out << (i == 0 ? "" : ",") << info.speeds[i];
    }
    out << " table=" << (song.tuning == 0.0f ? "octave" : "geometric") << " tuning=" << tuningText(song.tuning);
    if (info.endless) {
        out << " first_pass_ticks=endless loop_pass_ticks=endless";
    } else {
        out << " first_pass_ticks=" << info.firstPassTicks << " loop_pass_ticks=" << info.loopPassTicks;
    }
    out << " name=" << (song.title.empty() ? "-" : song.title) << "\n";
}

std::string seconds(const SongInfo& info, std::uint64_t ticks) {
    if (info.endless) {
        return "endless";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", static_cast<double>(ticks) / 50.0);
    return text;
}

// One line per built-in song: number, name, first pass, loop pass, tuning.
void printList(std::ostream& out) {
    for (int entry = 2; entry <= 11; ++entry) {
        SongChoice song = builtInSong(entry);
        SongInfo info = walkedInfo(song);
        char line[256];
        std::snprintf(line, sizeof line, "%2d  %-28s  first pass %9s  loop %9s  tuning %s (%s)\n", entry,
                      song.title.c_str(), seconds(info, info.firstPassTicks).c_str(),
                      seconds(info, info.loopPassTicks).c_str(), tuningText(song.tuning).c_str(),
                      song.tuning == 0.0f ? "octave" : "geometric");
        out << line;
    }
}

// One line per sound effect: name, length in ticks and seconds, what it marks in the game.
void printEffects(std::ostream& out) {
    const char* const kMarks[kSoundEffectCount] = {"a crystal taken",   "a hole dug",      "a henchman trapped",
                                                   "a henchman buried", "the runner dies", "the level complete",
                                                   "the game over"};
    for (int n = 0; n < kSoundEffectCount; ++n) {
        const auto effect = static_cast<SoundEffect>(n);
        char line[128];
        std::snprintf(line, sizeof line, "%-8s  %3u ticks  %4.2f s  %s\n", std::string(effectName(effect)).c_str(),
                      effectTicks(effect), effectTicks(effect) / 50.0, kMarks[n]);
        out << line;
    }
}

// The effect of --effect NAME, or a failure naming the effects there are.
SoundEffect namedEffect(const std::string& name) {
    SoundEffect effect{};
    if (effectNamed(name, effect)) {
        return effect;
    }
    std::string names;
    for (int n = 0; n < kSoundEffectCount; ++n) {
        names += (n == 0 ? "" : ", ") + std::string(effectName(static_cast<SoundEffect>(n)));
    }
    throw Failure{"--effect: no effect named '" + name + "' (there are " + names + ")"};
}

void writeEvent(std::ostream& events, std::uint64_t tick, const MusicPlayer& player) {
    const SoundChip& chip = player.chip;
    events << tick;
    for (int c = 0; c < 3; ++c) {
        events << ' ' << static_cast<char>('A' + c) << '=' << chip.tonePeriod[c] << ','
               << (chip.toneOff[c] == 0 ? 1 : 0) << ',' << (chip.noiseOff[c] == 0 ? 1 : 0) << ',' << chip.volume[c];
    }
    events << " noise=" << chip.noisePeriod << " env=" << chip.envPeriod << " shape=";
    if (player.sequencer.restartedShape != 0) {
        events << static_cast<int>(player.sequencer.restartedShape);
    } else {
        events << '-';
    }
    events << '\n';
}

// Where a render starts (ticks rendered unheard before it, to the first tick of --start's
// position) and how many ticks it lasts (--loops, --ticks or --seconds; none: the default).
struct RenderSpan {
    std::uint64_t skippedTicks = 0;
    std::optional<std::uint64_t> ticks;
};

// The span of --start POSITION (counted from 1) and --loops N (the pass from the start position
// to the song's last position, then N passes from its loop position), from the song's position
// list as --info and --list give it. `ticks` is the length --ticks or --seconds gave.
RenderSpan renderSpan(const SongChoice& song, std::optional<int> start, std::optional<std::uint64_t> loops,
                      std::optional<std::uint64_t> ticks) {
    RenderSpan span;
    span.ticks = ticks;
    if (!start && !loops) {
        return span;
    }
    SongInfo info = walkedInfo(song);
    const int positions = static_cast<int>(info.positionTicks.size());
    const int first = start.value_or(1) - 1;
    if (start && (*start < 1 || *start > positions)) {
        throw Failure{"--start must be a position from 1 to " + std::to_string(positions) + ", the positions of " +
                      song.label};
    }
    for (int position = 0; position < first; ++position) {
        if (info.positionEndless[static_cast<std::size_t>(position)]) {
            throw Failure{"--start " + std::to_string(*start) + ": position " + std::to_string(position + 1) +
                          " before it plays a pattern that never ends"};
        }
        span.skippedTicks += info.positionTicks[static_cast<std::size_t>(position)];
    }
    if (loops) {
        if (info.endless) {
            throw Failure{"--loops: " + song.label + " plays a pattern that never ends, so its passes have no length"};
        }
        std::uint64_t firstPass = 0;
        for (int position = first; position < positions; ++position) {
            firstPass += info.positionTicks[static_cast<std::size_t>(position)];
        }
        if (*loops > kMaxTicks || firstPass + *loops * info.loopPassTicks > kMaxTicks) {
            throw Failure{"--loops " + std::to_string(*loops) + " is longer than a WAV file holds (" +
                          std::to_string(kMaxTicks) + " ticks)"};
        }
        span.ticks = firstPass + *loops * info.loopPassTicks;
        if (*span.ticks == 0) {
            throw Failure{"--loops: " + song.label + " has no positions to play"};
        }
    }
    return span;
}

// The audio file being written: WAV through our own streamed header writer (a header with the
// final sizes, so a pipe gets the same bytes as a file), FLAC and Ogg Vorbis through libsndfile.
class AudioWriter {
public:
    AudioWriter(media::OutputFile& file, media::AudioFormat format, std::uint64_t dataBytes) {
        if (format == media::AudioFormat::wav) {
            wavSink.emplace(file);
            wavWriter.emplace(*wavSink, dataBytes);
        } else {
            encodedWriter.emplace(file, format);
        }
    }
    bool append(const void* pcm, std::size_t size) {
        return wavWriter ? wavWriter->append(pcm, size) : encodedWriter->append(pcm, size);
    }
    bool finish(std::string& error) { return wavWriter ? wavWriter->finish(error) : encodedWriter->finish(error); }

private:
    std::optional<media::OutputFileWavSink> wavSink;
    std::optional<media::WavWriter> wavWriter;
    std::optional<media::EncodedAudioWriter> encodedWriter;
};

// Closes an output and puts it in place; false when any write failed or it cannot be put in place.
bool complete(media::OutputFile& output) {
    std::string error;
    return output.close(error) && output.commit(error);
}

// Renders `ticks` ticks of a song's or an effect's renderer, after `skipped` ticks rendered
// unheard, into the audio output (and the events output when open; its ticks count from the first
// one written). A WAV header carries the length of a full render; a song that stops on a fault is
// a failure, so the header never has to be corrected. An output not completed is removed with it.
template <typename Renderer>
void render(Renderer& renderer, const std::string& label, std::uint64_t skipped, std::uint64_t ticks,
            media::OutputFile& audio, media::AudioFormat format, media::OutputFile* events, std::ostream& err) {
    AudioWriter writer(audio, format, ticks * kFramesPerTick * 4);
    bool written = !audio.failed();
    ProgressBar progress(err, ticks >= kProgressTicks && !audio.isStandardOutput() && ::isatty(STDERR_FILENO) == 1,
                         ticks);
    while (renderer.ticks() < skipped && renderer.nextTick()) {
    }
    std::ostringstream eventText;
    while (written && renderer.ticks() - skipped < ticks && renderer.nextTick()) {
        if (events != nullptr) {
            eventText.str("");
            writeEvent(eventText, renderer.ticks() - skipped - 1, renderer.player());
            std::string line = eventText.str();
            events->write(line.data(), line.size());
            written = !events->failed();
        }
        const auto& block = renderer.player().mix.MixBlock;
        written = writer.append(block, sizeof block) && written;
        if (((renderer.ticks() - skipped) & 255) == 0) {
            progress.update(renderer.ticks() - skipped);
        }
    }
    progress.finish();
    if (renderer.faulted()) {
        throw Failure{label + ": " + renderer.faultMessage()};
    }
    std::string error;
    if (!written || !writer.finish(error) || !complete(audio)) {
        throw Failure{audio.path() + ": could not be written completely"};
    }
    if (events != nullptr && !complete(*events)) {
        throw Failure{events->path() + ": could not be written completely"};
    }
}

}  // namespace

int songRenderMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App cli{
        "Renders a song to a WAV, FLAC or Ogg Vorbis file (44100 Hz, 16-bit, stereo) as the game's sound\n"
        "thread plays it from a fresh start, or plays it aloud; or renders one of the full game's sound\n"
        "effects (--effects lists them). A song is built-in song N, or a file holding a song source\n"
        "(music/songs/FORMAT.md) or a compiled song; a source's faults are shown as FILE:LINE: message.\n"
        "Exit codes: 0 done, 1 no audio device for --play, 2 bad options, a bad song or an output\n"
        "that could not be written (a file is written whole or not at all)."};
    cli.set_version_flag("--version", std::string("songrender ") + GAME_VERSION, "print the version and exit");
    int songNumber = 0;
    std::string filePath;
    std::string tuning;
    std::string outputPath;
    std::string formatName;
    int startPosition = 0;
    std::uint64_t loops = 0;
    std::uint64_t ticks = 0;
    double secondsWanted = 0;
    std::string eventsPath;
    std::string infoValue;
    std::vector<std::string> mutedNames;
    std::vector<std::string> soloNames;
    std::string effectName;
    bool list = false;
    bool listEffects = false;
    bool play = false;
    auto* songOption = cli.add_option("--song", songNumber, "render built-in song N (2 to 11)");
    auto* fileOption = cli.add_option("--file", filePath,
                                      "render a song file: a song source (text) or a compiled song (at most 1 MiB, a "
                                      "regular file)");
    auto* effectOption = cli.add_option("--effect", effectName,
                                        "render sound effect NAME (crystal, dig, trap, bury, caught, complete, "
                                        "gameover; --effects lists them) as the game plays it on channel C, over "
                                        "silence: its own length unless --ticks or --seconds say otherwise")
                             ->type_name("NAME");
    auto* tuningOption = cli.add_option("--tuning", tuning,
                                        "with --file: the period table's base as a decimal number (the nearest 32-bit "
                                        "float); 0 selects the octave table. A source named NN-name.txt takes song "
                                        "table entry NN's tuning without it");
    auto* outputOption = cli.add_option("-o,--output", outputPath,
                                        "the file to write, its format told by its extension: .wav, .flac (lossless) "
                                        "or .ogg (Ogg Vorbis); - for standard output (WAV unless --format says "
                                        "otherwise; refused on a terminal)");
    auto* formatOption = cli.add_option("--format", formatName,
                                        "with -o: wav, flac or ogg, for an output without one of those extensions "
                                        "(a device, a FIFO, -); an extension naming another format is refused");
    auto* ticksOption = cli.add_option("--ticks", ticks, "render or play this many ticks of 1/50 s");
    auto* secondsOption = cli.add_option("--seconds", secondsWanted,
                                         "render or play this many seconds (50 ticks each; a render's default is 60, "
                                         "--play's until quit)");
    auto* startOption = cli.add_option("--start", startPosition,
                                       "render or play from the song's position POSITION (1 for the first, as --play's "
                                       "status line counts; --info's loop= counts from 0): the song runs unheard up "
                                       "to it, so it sounds as it does there in the game; --ticks, --seconds and "
                                       "--loops count from it")
                            ->type_name("POSITION");
    auto* loopsOption = cli.add_option("--loops", loops,
                                       "render or play the first pass (from --start's position, else the first, to "
                                       "the last position) and then N passes from the loop position, their lengths "
                                       "as --info and --list give them; not with --ticks or --seconds")
                            ->type_name("N");
    cli.add_option("--events", eventsPath,
                   "with -o: also write one line per tick, after its tick step (ticks count from 0): "
                   "'T A=P,t,n,v B=P,t,n,v C=P,t,n,v noise=NP env=EP shape=S': P the tone period, t 1 when the "
                   "tone gates the channel, n 1 when the noise gates it, v the volume (16 and up: the envelope), "
                   "NP the noise period, EP the envelope period, S the envelope shape restarted at this tick "
                   "(- for none). Unaffected by --mute and --solo");
    auto* infoOption = cli.add_option("--info", infoValue,
                                      "print the shape and name of built-in song N (or of --file) on one line, with "
                                      "the ticks of the first pass and of one pass from the loop position")
                           ->expected(0, 1);
    cli.add_flag("--list", list,
                 "list the built-in songs, one a line: number, name, the first pass and one pass "
                 "from the loop position in seconds, tuning");
    cli.add_flag("--effects", listEffects,
                 "list the sound effects, one a line: name, length in ticks and seconds, what it marks");
    cli.add_option("--mute", mutedNames, "leave channel A, B or C out of the mix (repeatable)")->take_all();
    cli.add_option("--solo", soloNames, "play only channel A, B or C (repeatable: only those)")->take_all();
    auto* playOption = cli.add_flag("--play", play,
                                    "play the song aloud (SDL audio) with a status line: space pauses, n or the right "
                                    "arrow skips to the next position, q or Ctrl+C quits");
    ticksOption->excludes(secondsOption);
    loopsOption->excludes(ticksOption);
    loopsOption->excludes(secondsOption);
    try {
        try {
            cli.parse(argc, argv);
        } catch (const CLI::CallForHelp&) {
            out << cli.help();
            return 0;
        } catch (const CLI::CallForVersion&) {
            out << cli.version() << "\n";
            return 0;
        } catch (const CLI::ParseError& error) {
            throw Failure{error.what()};
        }
        bool info = infoOption->count() > 0;
        if (list) {
            if (argc != 2) {
                throw Failure{"--list stands alone"};
            }
            printList(out);
            return 0;
        }
        if (listEffects) {
            if (argc != 2) {
                throw Failure{"--effects stands alone"};
            }
            printEffects(out);
            return 0;
        }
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
        int sources = (songOption->count() > 0 ? 1 : 0) + (fileOption->count() > 0 ? 1 : 0) + (infoSong ? 1 : 0) +
                      (effectOption->count() > 0 ? 1 : 0);
        if (sources != 1) {
            throw Failure{"give one song or effect: --song N, --file SONG, --info N or --effect NAME"};
        }
        if (tuningOption->count() > 0 && fileOption->count() == 0) {
            throw Failure{"--tuning goes with --file"};
        }
        std::uint32_t muted = channelBits(mutedNames, "--mute");
        if (!soloNames.empty()) {
            muted |= 7u & ~channelBits(soloNames, "--solo");
        }
        if (effectOption->count() > 0) {
            for (const auto* songOnly : {startOption, loopsOption, playOption}) {
                if (songOnly->count() > 0) {
                    throw Failure{songOnly->get_name() + " goes with a song, not with --effect"};
                }
            }
            if (muted != 0) {
                throw Failure{"--mute and --solo go with a song, not with --effect"};
            }
        }
        if (info && (outputOption->count() > 0 || ticksOption->count() > 0 || secondsOption->count() > 0 ||
                     !eventsPath.empty() || play || muted != 0 || formatOption->count() > 0 ||
                     startOption->count() > 0 || loopsOption->count() > 0)) {
            throw Failure{"--info prints the song's shape and renders nothing"};
        }
        if (play && (outputOption->count() > 0 || !eventsPath.empty() || formatOption->count() > 0)) {
            throw Failure{"--play plays aloud and writes no file (-o, --events and --format go without it)"};
        }
        if (!info && !play && outputPath.empty()) {
            throw Failure{"-o FILE (.wav, .flac or .ogg; - for standard output) is needed"};
        }
        if (eventsPath == "-") {
            throw Failure{"--events takes a file, not standard output"};
        }
        std::optional<std::uint64_t> total;
        if (ticksOption->count() > 0) {
            if (ticks == 0 || ticks > kMaxTicks) {
                throw Failure{"--ticks must be 1 to " + std::to_string(kMaxTicks)};
            }
            total = ticks;
        } else if (secondsOption->count() > 0) {
            if (!(secondsWanted > 0) || !std::isfinite(secondsWanted) ||
                secondsWanted * 50 > static_cast<double>(kMaxTicks)) {
                throw Failure{"--seconds must be more than 0 and fit a WAV file"};
            }
            total = static_cast<std::uint64_t>(std::llround(secondsWanted * 50));
            if (*total == 0) {
                throw Failure{"--seconds must be at least 0.01 (one tick of 1/50 s)"};
            }
        }
        std::optional<media::AudioFormat> format;
        if (!info && !play) {
            std::string error;
            format = chooseOutputFormat(outputPath, formatName, error);
            if (!format) {
                throw Failure{error};
            }
            error = standardOutputRefusal(outputPath, ::isatty(STDOUT_FILENO) == 1);
            if (!error.empty()) {
                throw Failure{error};
            }
        }
        if (!outputPath.empty() && outputPath != "-") {
            if (fileOption->count() > 0 && media::sameFile(outputPath, filePath)) {
                throw Failure{outputPath + ": is the song file itself (--file); write elsewhere"};
            }
            if (!eventsPath.empty() && media::sameFile(outputPath, eventsPath)) {
                throw Failure{outputPath + ": is also the --events file; give them different files"};
            }
        }
        if (!eventsPath.empty() && fileOption->count() > 0 && media::sameFile(eventsPath, filePath)) {
            throw Failure{eventsPath + ": is the song file itself (--file); write elsewhere"};
        }

        if (effectOption->count() > 0) {
            const SoundEffect effect = namedEffect(effectName);
            media::OutputFile audio;
            media::OutputFile events;
            std::string error;
            if (!audio.open(outputPath, error) || (!eventsPath.empty() && !events.open(eventsPath, error))) {
                throw Failure{error};
            }
            EffectRenderer renderer(effect);
            render(renderer, "effect " + effectName, 0, total.value_or(effectTicks(effect)), audio, *format,
                   eventsPath.empty() ? nullptr : &events, err);
            return 0;
        }
        SongChoice song;
        try {
            if (fileOption->count() > 0) {
                std::optional<float> given;
                if (tuningOption->count() > 0) {
                    given = parseTuning(tuning);
                }
                song = readSongFile(filePath, given, !info);
            } else {
                song = builtInSong(infoSong ? *infoSong : songNumber);
            }
        } catch (const SongFileError& error) {
            throw Failure{error.message};
        }
        if (info) {
            printInfo(song, out);
            return 0;
        }
        std::optional<int> start;
        if (startOption->count() > 0) {
            start = startPosition;
        }
        std::optional<std::uint64_t> loopCount;
        if (loopsOption->count() > 0) {
            loopCount = loops;
        }
        const RenderSpan span = renderSpan(song, start, loopCount, total);
        if (play) {
            return playSong(song, muted, span.skippedTicks, span.ticks, out, ::isatty(STDOUT_FILENO) == 1, err);
        }
        media::OutputFile audio;
        media::OutputFile events;
        std::string error;
        if (!audio.open(outputPath, error) || (!eventsPath.empty() && !events.open(eventsPath, error))) {
            throw Failure{error};
        }
        SongRenderer renderer(song, muted);
        render(renderer, song.label, span.skippedTicks, span.ticks.value_or(3000), audio, *format,
               eventsPath.empty() ? nullptr : &events, err);
        return 0;
    } catch (const Failure& failure) {
        err << "songrender: " << failure.message << "\n";
        return 2;
    }
}
