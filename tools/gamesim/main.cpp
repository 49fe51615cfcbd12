// gamesim: runs the whole game on the simulated platform and writes its frames, log and audio.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game_version.h"
#include "platform/emulation/disk_records_file.h"
#include "platform/sim/machine.h"
#include "tools/gamesim/outputs.h"
#include "tools/level_file/level_file.h"
#include "tools/media/output_file.h"
#include "tools/replay_file/replay_file.h"

namespace {

// Exit codes; when several apply, 2 wins over 3, 3 over 4 and 4 over 1.
constexpr int kExitDone = 0;
constexpr int kExitFrameMissing = 1;
constexpr int kExitUsage = 2;  // also: an output that could not be written
constexpr int kExitCrashed = 3;
constexpr int kExitTimedOut = 4;
constexpr int kExitReplayDiffered = 5;

constexpr char kExitCodeHelp[] =
    "Exit codes:\n"
    "  0  the run drew every frame asked for and every output was written\n"
    "  1  the game ended before drawing a frame asked for with --snap\n"
    "  2  bad arguments or scripts, or an output that cannot be opened or written (nothing is\n"
    "     left of it; outputs are written as FILE.partial and renamed when complete)\n"
    "  3  the game ended through its crash report\n"
    "  4  the game did not draw the frames asked for in time (virtual time ran out and the main\n"
    "     window was closed)\n"
    "  5  --replay: the replay's play state differed from the recorded game's\n"
    "When several apply, 2 wins over 3, 3 over 4, 4 over 5, and 5 over 1.\n";

struct Snap {
    std::uint32_t frame = 0;
    std::string path;
};

int fail(const std::string& message) {
    std::fprintf(stderr, "gamesim: %s\n", message.c_str());
    return kExitUsage;
}

// The outputs of the run, opened before it starts and put in place only when all are complete.
class Outputs {
public:
    // Nullptr (after printing why) when the path cannot be opened or is named twice.
    media::OutputFile* open(const std::string& path) {
        if (!distinct(path, "two outputs are the same file ")) {
            return nullptr;
        }
        auto file = std::make_unique<media::OutputFile>();
        std::string error;
        if (!file->open(path, error)) {
            fail(error);
            return nullptr;
        }
        files_.push_back(std::move(file));
        return files_.back().get();
    }
    // Closes every file; when all were written, puts them in place. Otherwise removes them all.
    bool finish() {
        std::string error;
        for (const auto& file : files_) {
            if (!file->close(error)) {
                return abandon(error);
            }
        }
        for (const auto& file : files_) {
            if (!file->commit(error)) {
                return abandon(error);
            }
        }
        return true;
    }

    // False (after printing the message and the path) when an output is the same file as path.
    bool distinct(const std::string& path, const std::string& message) const {
        const std::string identity = media::OutputFile::identity(path);
        for (const auto& file : files_) {
            if (media::OutputFile::identity(file->path()) == identity) {
                fail(message + path);
                return false;
            }
        }
        return true;
    }

private:
    bool abandon(const std::string& error) {
        fail(error);
        for (const auto& file : files_) {
            file->discard();
        }
        return false;
    }

    std::vector<std::unique_ptr<media::OutputFile>> files_;
};

}  // namespace

int main(int argc, char** argv) {
    // Ctrl+C or a SIGTERM mid-run leaves no partial output behind.
    media::removePartialFilesOnInterrupt();
    CLI::App cli{
        "Runs the game on the simulated platform: scripted keys, a simulated display and sound device,\n"
        "faults on demand. The same arguments always give the same outputs.\n\n" +
        sim::faultHelp()};
    cli.footer(kExitCodeHelp);
    cli.set_version_flag("--version", std::string("gamesim ") + GAME_VERSION);
    sim::Options options;
    std::string desktop = "1024x768x32@60";
    std::string build = "standard";
    std::string keysPath;
    std::string faultsPath;
    std::vector<std::string> snapArguments;
    std::string logPath;
    std::string audioPath;
    std::string tracePath;
    std::string frames;
    std::string cycles;
    std::string startLevel;
    std::string statePath;
    std::string levelsPath;
    auto* framesOption =
        cli.add_option("--frames", frames, "stop after this frame has been drawn (1 to 4294967295; default 600)");
    cli.add_option("--desktop", desktop, "the desktop mode WxHxBPP@HZ (default 1024x768x32@60; @0: no rate)");
    cli.add_option("--build", build, "standard, early or full")->check(CLI::IsMember({"standard", "early", "full"}));
    cli.add_option("--keys", keysPath, "key script: lines 'N KEY...'")->check(CLI::ExistingFile);
    cli.add_option("--faults", faultsPath, "fault script: lines 'N FAULT [COUNT]'")->check(CLI::ExistingFile);
    cli.add_option("--snap", snapArguments, "N:FILE.png: write frame N as a PNG (repeatable)");
    cli.add_option("--log", logPath, "write the event log's text");
    cli.add_option("--audio", audioPath, "write what the sound device played as a WAV");
    cli.add_option("--trace", tracePath, "write the notable platform calls, one per line");
    auto* startLevelOption =
        cli.add_option("--start-level", startLevel, "full build: start a new game on level N (1..25) at frame 1");
    auto* recordsOption = cli.add_option("--records", options.recordsPath,
                                         "full build: the records file (default: none, kept in memory)");
    auto* stateOption =
        cli.add_option("--state", statePath, "full build: write the play state, one line per drawn frame");
    bool noEffects = false;
    auto* noEffectsOption =
        cli.add_flag("--no-effects", noEffects, "full build: play no sound effects, only the music");
    auto* levelsOption = cli.add_option("--levels", levelsPath,
                                        "full build: play the 25 levels of this file (the notation of the built-in\n"
                                        "levels: comment lines, then 'level N' and 20 rows of 30 cells each)");
    std::string replayPath;
    auto* replayOption = cli.add_option("--replay", replayPath,
                                        "replay a game recorded with gameapp-full --record: its build, refresh rate,\n"
                                        "levels, start level, keys and length come from the recording");
    auto* buildOption = cli.get_option("--build");
    auto* keysOption = cli.get_option("--keys");
    auto* desktopOption = cli.get_option("--desktop");
    auto* cyclesOption =
        cli.add_option("--cycles", cycles, "pin the time-stamp counter to this value (0 to 18446744073709551615)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return cli.exit(help);
    } catch (const CLI::CallForVersion& version) {
        return cli.exit(version);
    } catch (const CLI::ParseError& error) {
        return fail(error.what());
    }

    std::optional<replay::Recording> recording;
    if (*replayOption) {
        for (const auto* taken :
             {buildOption, keysOption, desktopOption, framesOption, startLevelOption, levelsOption}) {
            if (*taken) {
                return fail("--replay takes " + taken->get_name() + " from the recording; it cannot go with it");
            }
        }
        replay::ReadResult read = replay::readRecording(replayPath);
        if (!read.recording) {
            return fail(read.error);
        }
        if (const std::string obstacle = replay::replayObstacle(*read.recording, replayPath); !obstacle.empty()) {
            return fail(obstacle);
        }
        recording = std::move(read.recording);
        build = recording->build;
        desktop = "1024x768x32@" + std::to_string(recording->refreshRate);
        frames = std::to_string(recording->frames);
    }
    const auto mode = sim::parseDisplayMode(desktop);
    if (!mode) {
        return fail("--desktop: expected WxHxBPP@HZ (640..8192 x 480..8192 x 8, 16, 24 or 32 @ 0..1000), found '" +
                    desktop + "'");
    }
    options.desktop = *mode;
    options.build = build == "early" ? GameBuild::early : build == "full" ? GameBuild::full : GameBuild::standard;
    if (options.build != GameBuild::full) {
        for (const auto* fullOnly : {startLevelOption, recordsOption, stateOption, levelsOption, noEffectsOption}) {
            if (*fullOnly) {
                return fail(fullOnly->get_name() + " needs --build full");
            }
        }
    }
    if (options.recordsPath.empty() && *recordsOption) {
        return fail("--records: expected a file name");
    }
    // A folder, a FIFO or a device is never read as the table nor replaced by one.
    if (*recordsOption && emulation::pathKind(options.recordsPath) == emulation::PathKind::other) {
        return fail("--records: " + options.recordsPath + " is not a regular file");
    }
    // Every output is named by a file; "" is refused, not taken for "none".
    for (const auto* output : cli.get_options()) {
        if (output->get_name() == "--state" || output->get_name() == "--log" || output->get_name() == "--audio" ||
            output->get_name() == "--trace") {
            if (output->count() > 0 && output->as<std::string>().empty()) {
                return fail(output->get_name() + ": expected a file name");
            }
        }
    }
    options.stateLines = !statePath.empty() || recording;
    options.soundEffects = !noEffects;
    // Numbers are plain decimal digits: no sign, no space, no "0x".
    const struct {
        const char* option;
        bool given;
        const std::string& text;
        std::uint64_t minimum;
        std::uint64_t maximum;
    } numbers[] = {{"--frames", framesOption->count() > 0, frames, 1, sim::kMaxFrame},
                   {"--cycles", cyclesOption->count() > 0, cycles, 0, ~std::uint64_t{0}},
                   {"--start-level", startLevelOption->count() > 0, startLevel, 1, 25}};
    const bool framesGiven = framesOption->count() > 0 || recording;
    std::uint64_t values[3] = {options.frames, 0, 0};
    for (std::size_t i = 0; i < 3; ++i) {
        if (!(i == 0 ? framesGiven : numbers[i].given)) {
            continue;
        }
        const sim::NumberProblem problem =
            sim::parseDecimal(numbers[i].text, numbers[i].minimum, numbers[i].maximum, values[i]);
        if (problem != sim::NumberProblem::none) {
            return fail(std::string(numbers[i].option) + ": expected a number from " +
                        std::to_string(numbers[i].minimum) + " to " + std::to_string(numbers[i].maximum) + ", found '" +
                        numbers[i].text + "'");
        }
    }
    options.frames = static_cast<std::uint32_t>(values[0]);
    if (numbers[1].given) {
        options.cycles = values[1];
    }
    options.startLevel = static_cast<std::uint32_t>(values[2]);
    std::vector<Snap> snaps;
    for (const std::string& argument : snapArguments) {
        const auto colon = argument.find(':');
        std::uint64_t frame = 0;
        const sim::NumberProblem problem = colon == std::string::npos
                                               ? sim::NumberProblem::notANumber
                                               : sim::parseDecimal(argument.substr(0, colon), 1, sim::kMaxFrame, frame);
        if (problem == sim::NumberProblem::outOfRange) {
            return fail("--snap: the frame number in '" + argument + "' is out of range (1 to " +
                        std::to_string(sim::kMaxFrame) + ")");
        }
        if (problem != sim::NumberProblem::none || colon + 1 == argument.size()) {
            return fail("--snap: expected N:FILE.png with N >= 1, found '" + argument + "'");
        }
        snaps.push_back(Snap{static_cast<std::uint32_t>(frame), argument.substr(colon + 1)});
        options.snapFrames.push_back(snaps.back().frame);
    }
    try {
        if (!keysPath.empty()) {
            options.keys = sim::parseKeyScript(keysPath);
        }
        if (!faultsPath.empty()) {
            options.faults = sim::parseFaultScript(faultsPath);
        }
    } catch (const sim::ScriptError& error) {
        return fail(error.what());
    }
    if (recording) {
        options.startLevel = recording->startLevel;
        options.playedLevels = recording->levels;
        for (const replay::KeySnapshot& snapshot : recording->keys) {
            options.keys.push_back(sim::KeyStep{snapshot.frame, snapshot.down});
        }
    }
    if (levelsPath.empty() && *levelsOption) {
        return fail("--levels: expected a file name");
    }
    if (*levelsOption) {
        const LevelFile levels = readLevelFile(levelsPath);
        if (!levels.error.empty()) {
            return fail(levels.error);
        }
        options.playedLevels = levels.packed.levels;
    }

    // Every output is opened before the run, so that a path that cannot be written costs no run.
    Outputs outputs;
    std::vector<media::OutputFile*> snapFiles;
    for (const Snap& snap : snaps) {
        snapFiles.push_back(outputs.open(snap.path));
        if (snapFiles.back() == nullptr) {
            return kExitUsage;
        }
    }
    media::OutputFile* logFile = logPath.empty() ? nullptr : outputs.open(logPath);
    media::OutputFile* audioFile = audioPath.empty() ? nullptr : outputs.open(audioPath);
    media::OutputFile* traceFile = tracePath.empty() ? nullptr : outputs.open(tracePath);
    media::OutputFile* stateFile = statePath.empty() ? nullptr : outputs.open(statePath);
    if ((!logPath.empty() && logFile == nullptr) || (!audioPath.empty() && audioFile == nullptr) ||
        (!tracePath.empty() && traceFile == nullptr) || (!statePath.empty() && stateFile == nullptr)) {
        return kExitUsage;
    }
    // The records file is read and written during the run: no output may be the same file.
    if (!options.recordsPath.empty() &&
        !outputs.distinct(options.recordsPath, "an output is the same file as the records file ")) {
        return kExitUsage;
    }

    // The audio, the trace, the log and the state lines go to their files as the run makes them;
    // nothing of them is kept, so a day's run needs the memory of a minute's.
    options.keepAudio = false;
    options.keepTrace = false;
    std::unique_ptr<sim::WavWriter> wav;
    if (audioFile != nullptr) {
        wav = std::make_unique<sim::WavWriter>(*audioFile);
        options.audioSink = [&wav](const std::uint8_t* bytes, std::size_t size) { wav->append(bytes, size); };
    }
    if (traceFile != nullptr) {
        options.traceSink = [traceFile](const std::string& line) {
            traceFile->write(line.data(), line.size());
            traceFile->write("\n", 1);
        };
    }

    if (logFile != nullptr) {
        options.logSink = [logFile](const char* text) { logFile->write(text, std::strlen(text)); };
    }
    // A replay's state lines go into its digest as they come, like those written to --state.
    replay::StateDigest digest;
    if (stateFile != nullptr || recording) {
        const bool digested = recording.has_value();
        options.stateSink = [stateFile, digested, &digest](const std::string& line) {
            if (stateFile != nullptr) {
                stateFile->write(line.data(), line.size());
                stateFile->write("\n", 1);
            }
            if (digested) {
                digest.add(line);
            }
        };
    }

    const sim::Run run = sim::runGame(options);

    int status = kExitDone;
    for (std::size_t i = 0; i < snaps.size(); ++i) {
        const auto found = run.snapshots.find(snaps[i].frame);
        if (found == run.snapshots.end()) {
            std::fprintf(stderr, "gamesim: frame %u was never drawn (the run drew %u)\n", snaps[i].frame,
                         run.framesDrawn);
            status = kExitFrameMissing;
            snapFiles[i]->discard();  // nothing to write; the other outputs are still written
        } else {
            sim::writePng(*snapFiles[i], found->second);
        }
    }
    if (wav) {
        wav->finish();
    }
    for (const sim::MessageBoxRecord& box : run.messageBoxes) {
        std::fprintf(stderr, "message box \"%s\":%s\n", box.caption.c_str(), box.text.c_str());
    }
    if (run.timedOut) {
        std::fprintf(stderr, "gamesim: the game did not draw frame %u in time; the main window was closed\n",
                     options.frames);
        status = kExitTimedOut;
    }
    if (recording && !run.timedOut) {
        if (digest.value() != recording->stateDigest || run.framesDrawn != recording->frames) {
            std::fprintf(stderr,
                         "gamesim: %s: the replay's play differed from the recorded game's (a records table that "
                         "took or turned away the score differently, or another build's rules)\n",
                         replayPath.c_str());
            status = kExitReplayDiffered;
        }
    }
    if (run.exitCode != 0) {
        std::fprintf(stderr, "gamesim: the game ended through its crash report\n");
        status = kExitCrashed;
    }
    if (!outputs.finish()) {
        return kExitUsage;
    }
    return status;
}
