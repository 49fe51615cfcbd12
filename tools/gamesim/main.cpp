// gamesim: runs the whole game on the simulated platform and writes its frames, log and audio.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sim/machine.h"
#include "tools/gamesim/outputs.h"

namespace {

struct Snap {
    std::uint32_t frame = 0;
    std::string path;
};

int fail(const std::string& message) {
    std::fprintf(stderr, "gamesim: %s\n", message.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Runs the game on the simulated platform: scripted keys, a simulated display and sound device,\n"
                 "faults on demand. The same arguments always give the same outputs.\n\n" +
                 sim::faultHelp()};
    sim::Options options;
    std::string desktop = "1024x768x32@60";
    std::string build = "standard";
    std::string keysPath;
    std::string faultsPath;
    std::vector<std::string> snapArguments;
    std::string logPath;
    std::string audioPath;
    std::string tracePath;
    std::uint64_t cycles = 0;
    std::uint32_t startLevel = 0;
    std::string statePath;
    cli.add_option("--frames", options.frames, "stop after this frame has been drawn (default 600)")->check(CLI::PositiveNumber);
    cli.add_option("--desktop", desktop, "the desktop mode WxHxBPP@HZ (default 1024x768x32@60; @0: no rate)");
    cli.add_option("--build", build, "standard, early or full")->check(CLI::IsMember({"standard", "early", "full"}));
    cli.add_option("--keys", keysPath, "key script: lines 'N KEY...'")->check(CLI::ExistingFile);
    cli.add_option("--faults", faultsPath, "fault script: lines 'N FAULT [COUNT]'")->check(CLI::ExistingFile);
    cli.add_option("--snap", snapArguments, "N:FILE.png: write frame N as a PNG (repeatable)");
    cli.add_option("--log", logPath, "write the event log's text");
    cli.add_option("--audio", audioPath, "write what the sound device played as a WAV");
    cli.add_option("--trace", tracePath, "write the notable platform calls, one per line");
    auto* startLevelOption = cli.add_option("--start-level", startLevel, "full build: start a new game on level N (1..25) at frame 1")
                                 ->check(CLI::Range(1, 25));
    auto* recordsOption = cli.add_option("--records", options.recordsPath, "full build: the records file (default: none, kept in memory)");
    auto* stateOption = cli.add_option("--state", statePath, "full build: write the play state, one line per drawn frame");
    auto* cyclesOption = cli.add_option("--cycles", cycles, "pin the time-stamp counter to this value");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return cli.exit(help);
    } catch (const CLI::ParseError& error) {
        return fail(error.what());
    }

    const auto mode = sim::parseDisplayMode(desktop);
    if (!mode) {
        return fail("--desktop: expected WxHxBPP@HZ, found '" + desktop + "'");
    }
    options.desktop = *mode;
    options.build = build == "early" ? GameBuild::early : build == "full" ? GameBuild::full : GameBuild::standard;
    if (options.build != GameBuild::full) {
        for (const auto* fullOnly : {startLevelOption, recordsOption, stateOption}) {
            if (*fullOnly) {
                return fail(fullOnly->get_name() + " needs --build full");
            }
        }
    }
    if (options.recordsPath.empty() && *recordsOption) {
        return fail("--records: expected a file name");
    }
    options.startLevel = startLevel;
    options.stateLines = !statePath.empty();
    if (*cyclesOption) {
        options.cycles = cycles;
    }
    std::vector<Snap> snaps;
    for (const std::string& argument : snapArguments) {
        const auto colon = argument.find(':');
        Snap snap;
        try {
            snap.frame = colon == std::string::npos ? 0 : static_cast<std::uint32_t>(std::stoul(argument.substr(0, colon)));
        } catch (const std::exception&) {
            snap.frame = 0;
        }
        if (colon == std::string::npos || snap.frame == 0 || colon + 1 == argument.size()) {
            return fail("--snap: expected N:FILE.png with N >= 1, found '" + argument + "'");
        }
        snap.path = argument.substr(colon + 1);
        snaps.push_back(snap);
        options.snapFrames.push_back(snap.frame);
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

    const sim::Run run = sim::runGame(options);

    int status = 0;
    for (const Snap& snap : snaps) {
        const auto found = run.snapshots.find(snap.frame);
        if (found == run.snapshots.end()) {
            std::fprintf(stderr, "gamesim: frame %u was never drawn (the run drew %u)\n", snap.frame, run.framesDrawn);
            status = 1;
        } else if (!sim::writePng(snap.path, found->second)) {
            status = fail("cannot write " + snap.path);
        }
    }
    if (!logPath.empty()) {
        std::ofstream(logPath, std::ios::binary) << run.log;
    }
    if (!audioPath.empty() && !sim::writeWav(audioPath, run.audio)) {
        status = fail("cannot write " + audioPath);
    }
    if (!statePath.empty()) {
        std::ofstream state(statePath, std::ios::binary);
        for (const std::string& line : run.stateLines) {
            state << line << '\n';
        }
        if (!state) {
            status = fail("cannot write " + statePath);
        }
    }
    if (!tracePath.empty()) {
        std::ofstream trace(tracePath);
        for (const std::string& line : run.trace) {
            trace << line << '\n';
        }
    }
    for (const sim::MessageBoxRecord& box : run.messageBoxes) {
        std::fprintf(stderr, "message box \"%s\":%s\n", box.caption.c_str(), box.text.c_str());
    }
    if (run.timedOut) {
        std::fprintf(stderr, "gamesim: the game did not draw frame %u in time; the main window was closed\n", options.frames);
    }
    if (run.exitCode != 0) {
        std::fprintf(stderr, "gamesim: the game ended through its crash report\n");
        return 3;
    }
    return status;
}
