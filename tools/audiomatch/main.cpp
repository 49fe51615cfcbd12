// audiomatch: finds where a stretch of a reference recording lies in a capture and how well it
// matches there (the normalised correlation, the equal frames, the longest exact run), and the
// longest stretch, and chain of stretches, of the capture equal to the reference at any offset.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <string>

#include "tools/audiomatch/alignment.h"
#include "tools/audiomatch/audio_clip.h"

namespace {

// Frames as seconds at the recordings' rate.
int rate = 44100;
template <typename Frames>
double seconds(Frames frames) {
    return static_cast<double>(frames) / rate;
}

std::string format(const char* pattern, double a, double b = 0.0, double c = 0.0) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "Finds the best alignment of a stretch of a reference recording inside a capture (normalised\n"
        "cross-correlation of both channels) and prints, for that alignment, the correlation, how many\n"
        "frames are equal and the longest run of exactly equal frames; then the longest stretch of the\n"
        "capture that equals the reference frame for frame at any offset, and the longest chain of such\n"
        "stretches that follow each other through the reference with small slips between them (audio\n"
        "lost or put in by a busy audio system; silence put in between them is no slip, and is counted\n"
        "apart). Both files: stereo, same rate."};
    std::string referencePath;
    std::string capturePath;
    double start = 0.0;
    double window = 5.0;
    double profile = 0.0;
    double chainMinimum = 0.05;
    double slip = 0.1;
    app.add_option("--reference", referencePath, "the reference recording")->required();
    app.add_option("--capture", capturePath, "the captured recording")->required();
    app.add_option("--start", start, "where the stretch begins in the reference, in seconds (default 0)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--window", window, "the stretch's length in seconds (default 5)")->check(CLI::PositiveNumber);
    app.add_option("--profile", profile,
                   "also print the correlation at that alignment for each piece of this many seconds of the "
                   "whole overlap")
        ->check(CLI::PositiveNumber);
    app.add_option("--chain-min", chainMinimum,
                   "the shortest exact stretch, in seconds, that an exact chain links (default 0.05)")
        ->check(CLI::PositiveNumber);
    app.add_option("--slip", slip,
                   "how much audio, in seconds, may be lost or put in between two stretches of a chain "
                   "(default 0.1)")
        ->check(CLI::NonNegativeNumber);
    CLI11_PARSE(app, argc, argv);

    AudioClip reference;
    AudioClip capture;
    std::string error;
    if (!readAudioClip(referencePath, reference, error) || !readAudioClip(capturePath, capture, error)) {
        std::cerr << "audiomatch: " << error << "\n";
        return 1;
    }
    if (reference.rate != capture.rate) {
        std::cerr << "audiomatch: the reference runs at " << reference.rate << " Hz, the capture at " << capture.rate
                  << " Hz\n";
        return 1;
    }
    rate = reference.rate;
    const auto first = static_cast<std::size_t>(start * rate + 0.5);
    const auto frames = static_cast<std::size_t>(window * rate + 0.5);
    if (first + frames > reference.frames()) {
        std::cerr << "audiomatch: the reference has " << format("%.3f", seconds(reference.frames()))
                  << " s, too short for a stretch of " << window << " s from " << start << " s\n";
        return 1;
    }
    if (frames > capture.frames()) {
        std::cerr << "audiomatch: the capture has " << format("%.3f", seconds(capture.frames()))
                  << " s, shorter than the stretch of " << window << " s\n";
        return 1;
    }

    const Alignment best = bestAlignment(capture, reference, first, frames);
    const std::size_t equal = equalFrames(capture, reference, best.offset, first, frames);
    const ExactRun run = longestExactRun(capture, reference, best.offset);
    std::cout << "offset " << best.offset << " frames"
              << format(" (%.4f s): reference %.3f s lies at capture %.4f s\n", seconds(best.offset), start,
                        seconds(static_cast<std::int64_t>(first) + best.offset));
    std::cout << format("correlation %.6f\n", best.correlation);
    std::cout << "equal " << equal << " of " << frames << " frames\n";
    std::cout << "exact-run " << run.frames << " frames"
              << format(" (%.4f s) from reference %.4f s\n", seconds(run.frames), seconds(run.referenceFrame));

    const std::vector<ExactRun> stretches = exactStretches(capture, reference);
    const ExactRun stretch = longestExactStretch(stretches);
    std::cout << "exact-stretch " << stretch.frames << " frames"
              << format(" (%.4f s): capture from %.4f s equals reference from %.4f s\n", seconds(stretch.frames),
                        seconds(stretch.captureFrame), seconds(stretch.referenceFrame));
    const ExactChain chain = longestExactChain(stretches, static_cast<std::size_t>(chainMinimum * rate + 0.5),
                                               static_cast<std::size_t>(slip * rate + 0.5), &capture);
    std::cout << "exact-chain " << chain.frames << " frames" << format(" (%.4f s) in ", seconds(chain.frames))
              << chain.stretches << " stretches"
              << format(": capture from %.4f s to %.4f s", seconds(chain.first.captureFrame),
                        seconds(chain.last.captureFrame + chain.last.frames))
              << format(", reference from %.4f s to %.4f s", seconds(chain.first.referenceFrame),
                        seconds(chain.last.referenceFrame + chain.last.frames))
              << format(", silence put in %.4f s\n", seconds(chain.silence));
    if (profile > 0.0) {
        const auto piece = static_cast<std::size_t>(profile * rate + 0.5);
        for (std::size_t at = 0; at + piece <= capture.frames(); at += piece) {
            const std::int64_t referenceFrame = static_cast<std::int64_t>(at) - best.offset;
            if (referenceFrame < 0 || static_cast<std::size_t>(referenceFrame) + piece > reference.frames()) {
                continue;
            }
            const auto from = static_cast<std::size_t>(referenceFrame);
            std::cout << format("capture %.3f s: correlation %.6f", seconds(at),
                                correlationAt(capture, reference, best.offset, from, piece))
                      << ", equal " << equalFrames(capture, reference, best.offset, from, piece) << " of " << piece
                      << "\n";
        }
    }
    return 0;
}
