// Tests of songrender's output formats and song spans: FLAC and Ogg Vorbis decoded back against
// the WAV, --start and --loops against the song's positions and passes, outputs refused by their
// name or because standard output is a terminal.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/music/songrender_fixture.h"
#include "tools/media/wav_audio.h"
#include "tools/songrender/output_choice.h"
#include "tools/songrender/song_renderer.h"

namespace {

namespace fs = std::filesystem;
using music_test::readFile;
using music_test::SongRender;

constexpr std::uint64_t kTickBytes = 882 * 4;

media::WavSamples<std::int16_t> decoded(const std::string& path) {
    media::WavSamples<std::int16_t> audio;
    std::string error;
    EXPECT_TRUE(media::readWav(path, audio, error)) << error;
    return audio;
}

// A --info field of the form name=N.
std::uint64_t infoField(const std::string& info, const std::string& name) {
    const std::size_t at = info.find(" " + name + "=");
    EXPECT_NE(at, std::string::npos) << info;
    return std::stoull(info.substr(at + name.size() + 2));
}

TEST_F(SongRender, FlacAndOggDecodeToTheSamplesOfTheWav) {
    for (const char* name : {"song.wav", "song.flac", "song.ogg"}) {
        ASSERT_EQ(run({"--song", "8", "--seconds", "6", "-o", path(name)}), 0) << name << err.str();
    }
    // --format for an output whose name says nothing (here a pipe).
    ASSERT_EQ(std::system((std::string(SONGRENDER_PROGRAM) + " --song 8 --seconds 6 --format ogg -o - | cat > " +
                           path("piped.ogg"))
                              .c_str()),
              0);
    const media::WavSamples<std::int16_t> wav = decoded(path("song.wav"));
    ASSERT_EQ(wav.frames(), 6u * 44100u);
    EXPECT_EQ(readFile(path("song.flac")).substr(0, 4), "fLaC");
    EXPECT_EQ(readFile(path("song.ogg")).substr(0, 4), "OggS");

    const media::WavSamples<std::int16_t> flac = decoded(path("song.flac"));
    EXPECT_EQ(flac.rate, 44100);
    EXPECT_EQ(flac.channels, 2);
    EXPECT_TRUE(flac.samples == wav.samples);

    // Vorbis loses detail: the decoded signal follows the WAV closely, the difference far below
    // the signal.
    for (const char* name : {"song.ogg", "piped.ogg"}) {
        const media::WavSamples<std::int16_t> ogg = decoded(path(name));
        ASSERT_EQ(ogg.frames(), wav.frames()) << name;
        double product = 0;
        double wavEnergy = 0;
        double oggEnergy = 0;
        double differenceEnergy = 0;
        for (std::size_t i = 0; i < wav.samples.size(); ++i) {
            const double original = wav.samples[i];
            const double lossy = ogg.samples[i];
            product += original * lossy;
            wavEnergy += original * original;
            oggEnergy += lossy * lossy;
            differenceEnergy += (original - lossy) * (original - lossy);
        }
        ASSERT_GT(wavEnergy, 0);
        EXPECT_GT(product / std::sqrt(wavEnergy * oggEnergy), 0.99) << name;
        EXPECT_LT(std::sqrt(differenceEnergy / wavEnergy), 0.1) << name;
    }
}

TEST_F(SongRender, EncodedOutputsAreWrittenWholeOrNotAtAll) {
    // The song faults at its first row: the old files stay, no partial file is left.
    std::string faulting = writeText("fault.bin", std::string(60, '\0'));
    for (const char* name : {"old.flac", "old.ogg"}) {
        writeText(name, "old");
        EXPECT_EQ(run({"--file", faulting, "--tuning", "0", "--ticks", "100", "-o", path(name)}), 2) << name;
        EXPECT_EQ(readFile(path(name)), "old");
        EXPECT_FALSE(fs::exists(path(name) + ".partial")) << name;
    }
    EXPECT_EQ(run({"--song", "8", "--ticks", "10", "--format", "flac", "-o", "/dev/full"}), 2);
    EXPECT_EQ(err.str(), "songrender: /dev/full: could not be written completely\n");

    // A full disk, as a file size limit.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 100000;
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const int flacCode = run({"--song", "8", "--seconds", "10", "-o", path("full.flac")});
    const int oggCode = run({"--song", "8", "--seconds", "60", "-o", path("full.ogg")});
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(flacCode, 2);
    EXPECT_EQ(oggCode, 2);
    for (const char* name : {"full.flac", "full.flac.partial", "full.ogg", "full.ogg.partial"}) {
        EXPECT_FALSE(fs::exists(path(name))) << name;
    }
}

TEST_F(SongRender, StartAndLoopsFollowThePositionsAndPasses) {
    // Song 3 loops over its last position only, so its two passes differ in length.
    ASSERT_EQ(run({"--info", "3"}), 0) << err.str();
    const std::string info = out.str();
    const std::uint64_t firstPass = infoField(info, "first_pass_ticks");
    const std::uint64_t loopPass = infoField(info, "loop_pass_ticks");
    ASSERT_NE(firstPass, loopPass);

    // Where position 5 begins, by the renderer's own count of positions.
    const SongChoice song = builtInSong(3);
    SongRenderer renderer(song, 0);
    std::uint64_t fifthStart = 0;
    while (renderer.nextTick() && renderer.position() < 4) {
    }
    fifthStart = renderer.ticks() - 1;
    ASSERT_EQ(renderer.position(), 4);

    struct Case {
        std::vector<std::string> options;
        std::uint64_t ticks;
    };
    const std::vector<Case> cases = {
        {{"--loops", "0"}, firstPass},
        {{"--loops", "2"}, firstPass + 2 * loopPass},
        {{"--start", "1", "--loops", "1"}, firstPass + loopPass},
        {{"--start", "5", "--loops", "1"}, firstPass - fifthStart + loopPass},
        {{"--start", "48", "--loops", "0"}, loopPass},  // the last position is the loop position
        {{"--start", "5", "--ticks", "75"}, 75},
        {{"--start", "5"}, 3000},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"--song", "3", "-o", path("span.wav")};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        ASSERT_EQ(run(arguments), 0) << c.options[0] << " " << c.options[1] << err.str();
        EXPECT_EQ(fs::file_size(path("span.wav")), 44 + c.ticks * kTickBytes) << c.options[0] << " " << c.options[1];
    }

    // From position 5 the song sounds as the whole song does there, to the last sample.
    ASSERT_EQ(run({"--song", "3", "--loops", "1", "-o", path("whole.wav")}), 0) << err.str();
    ASSERT_EQ(
        run({"--song", "3", "--start", "5", "--loops", "1", "-o", path("tail.wav"), "--events", path("tail.txt")}), 0)
        << err.str();
    const std::string whole = readFile(path("whole.wav"));
    const std::string tail = readFile(path("tail.wav"));
    EXPECT_TRUE(tail.substr(44) == whole.substr(44 + fifthStart * kTickBytes));
    EXPECT_EQ(readFile(path("tail.txt")).substr(0, 2), "0 ");  // its events count from its own start
}

TEST_F(SongRender, OutputsOfUnknownFormatsAndBadSpansAreRefused) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--song", "8", "-o", path("song.mp3")},
         "-o " + path("song.mp3") +
             ": unknown extension '.mp3'; give a .wav, .flac or .ogg file, or --format "
             "wav|flac|ogg"},
        {{"--song", "8", "-o", path("song")},
         "-o " + path("song") + ": no extension; give a .wav, .flac or .ogg file, or --format wav|flac|ogg"},
        {{"--song", "8", "-o", path("song.wav"), "--format", "flac"},
         "-o " + path("song.wav") + ": its extension says wav, but --format says flac"},
        {{"--song", "8", "-o", path("song.wav"), "--format", "mp3"}, "--format takes wav, flac or ogg, not 'mp3'"},
        {{"--song", "3", "-o", path("song.wav"), "--start", "0"},
         "--start must be a position from 1 to 48, the positions of song 3"},
        {{"--song", "3", "-o", path("song.wav"), "--start", "49"},
         "--start must be a position from 1 to 48, the positions of song 3"},
        {{"--song", "3", "-o", path("song.wav"), "--loops", "1", "--seconds", "2"}, "--seconds excludes --loops"},
        {{"--song", "3", "-o", path("song.wav"), "--loops", "100000"},
         "--loops 100000 is longer than a WAV file holds (1217394 ticks)"},
        {{"--info", "3", "--start", "2"}, "--info prints the song's shape and renders nothing"},
        {{"--song", "3", "--play", "--format", "ogg"},
         "--play plays aloud and writes no file (-o, --events and --format go without it)"},
    };
    for (const auto& [arguments, message] : cases) {
        EXPECT_EQ(run(arguments), 2) << message;
        EXPECT_EQ(err.str(), "songrender: " + message + "\n");
    }
    for (const auto& entry : fs::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().filename(), "minimal.bin");  // nothing else was written
    }

    // The hint of a song source without a tuning.
    std::string source = writeText("tuneless.txt", readFile(MUSIC_TEST_DATA "/minimal.txt"));
    EXPECT_EQ(run({"--file", source, "-o", path("song.wav")}), 2);
    EXPECT_EQ(err.str(), "songrender: --file " + source +
                             " needs --tuning (0 for the octave table); a source named NN-name.txt (NN from 02 to "
                             "11) takes song table entry NN's tuning without it\n");
}

TEST_F(SongRender, StandardOutputOnATerminalIsRefused) {
    EXPECT_EQ(standardOutputRefusal("-", false), "");
    EXPECT_EQ(standardOutputRefusal("song.wav", true), "");
    EXPECT_EQ(standardOutputRefusal("-", true),
              "-o - writes binary audio, and standard output is a terminal; pipe it (-o - | aplay) or give a file");

    // The program on a pseudo-terminal (script gives it one) stops before it writes a byte.
    const std::string command = "script -q -e -c '" + std::string(SONGRENDER_PROGRAM) +
                                " --song 8 --ticks 50 -o -' /dev/null > " + path("terminal.txt") + " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    const std::string shown = readFile(path("terminal.txt"));
    EXPECT_NE(shown.find("songrender: -o - writes binary audio, and standard output is a terminal"), std::string::npos)
        << shown;
    EXPECT_EQ(shown.find("RIFF"), std::string::npos);
}

}  // namespace
