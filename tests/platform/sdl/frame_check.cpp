// frame_check: compares a screenshot of the native game with the frames of the same game on the
// simulated machine. "exact" finds a simulated frame in a range that the picture in the
// screenshot equals pixel for pixel (at a whole scale, with black around it if asked); "stable"
// compares only the pixels that are the same in all the given simulated frames, the part of a
// screen that does not depend on when it is looked at.
#include <CLI/CLI.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sim/machine.h"
#include "tools/media/png_image.h"

namespace {

using Picture = media::Image;

// The screenshot's pixels as 0x00RRGGBB.
bool readPng(const std::string& path, Picture& picture) {
    std::string error;
    if (!media::readPngFile(path, picture, error)) {
        return false;
    }
    for (std::uint32_t& pixel : picture.pixels) {
        pixel &= 0x00FFFFFF;
    }
    return true;
}

// The 640x480 picture in the screenshot whose top-left pixel is at (x, y), each picture pixel
// being a scale x scale square.
bool pictureAt(const Picture& shot, int x, int y, int scale, std::vector<std::uint32_t>& out, std::string& why) {
    if (x < 0 || y < 0 || x + 640 * scale > shot.width || y + 480 * scale > shot.height) {
        why = "the picture at " + std::to_string(x) + "," + std::to_string(y) + " x" + std::to_string(scale) +
              " does not fit in the " + std::to_string(shot.width) + "x" + std::to_string(shot.height) + " screenshot";
        return false;
    }
    out.resize(640 * 480);
    for (int row = 0; row < 480; ++row) {
        for (int column = 0; column < 640; ++column) {
            const std::uint32_t pixel = shot.at(x + column * scale, y + row * scale);
            for (int dy = 0; dy < scale; ++dy) {
                for (int dx = 0; dx < scale; ++dx) {
                    if (shot.at(x + column * scale + dx, y + row * scale + dy) != pixel) {
                        why = "the picture is not scaled by whole pixels at " + std::to_string(column) + "," +
                              std::to_string(row);
                        return false;
                    }
                }
            }
            out[static_cast<std::size_t>(row) * 640 + column] = pixel;
        }
    }
    return true;
}

std::vector<std::uint32_t> parseFrames(const std::string& text) {
    std::vector<std::uint32_t> frames;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        const auto dash = item.find('-');
        const std::uint32_t first = static_cast<std::uint32_t>(std::stoul(item.substr(0, dash)));
        const std::uint32_t last =
            dash == std::string::npos ? first : static_cast<std::uint32_t>(std::stoul(item.substr(dash + 1)));
        for (std::uint32_t frame = first; frame <= last; ++frame) {
            frames.push_back(frame);
        }
    }
    return frames;
}

// Simulated frames kept at a time in "exact": a frame is 1.2 MB.
constexpr std::size_t kFramesPerRun = 60;

struct ExactResult {
    bool found = false;
    std::uint32_t frame = 0;    // the equal frame, or the closest one
    std::size_t differing = 0;  // pixels of the compared rows that differ in the closest
};

// Runs the simulated game up to the last of the frames and compares the rows [from, to) of the
// picture with each of them.
ExactResult compareExact(sim::Options options, const std::vector<std::uint32_t>& frames,
                         const std::vector<std::uint32_t>& picture, std::size_t from, std::size_t to) {
    options.snapFrames = frames;
    options.frames = frames.back() + 1;
    const sim::Run run = sim::runGame(options);
    ExactResult result;
    result.differing = picture.size() + 1;
    for (const auto& [frame, pixels] : run.snapshots) {
        std::size_t differing = 0;
        for (std::size_t i = from; i < to; ++i) {
            differing += (pixels[i] & 0x00FFFFFF) != picture[i] ? 1 : 0;  // the display ignores the top byte
        }
        if (differing < result.differing) {
            result.frame = frame;
            result.differing = differing;
            result.found = differing == 0;
        }
        if (result.found) {
            break;
        }
    }
    return result;
}

// The same for any number of frames, a few at a time: the game keeps process-wide state, so each
// run is made by a child process of its own.
ExactResult compareExactInRuns(const sim::Options& options, const std::vector<std::uint32_t>& frames,
                               const std::vector<std::uint32_t>& picture, std::size_t from, std::size_t to) {
    ExactResult best;
    best.differing = picture.size() + 1;
    for (std::size_t first = 0; first < frames.size(); first += kFramesPerRun) {
        const std::vector<std::uint32_t> some(
            frames.begin() + static_cast<std::ptrdiff_t>(first),
            frames.begin() + static_cast<std::ptrdiff_t>(std::min(frames.size(), first + kFramesPerRun)));
        int channel[2];
        if (pipe(channel) != 0) {
            std::perror("frame_check: pipe");
            std::exit(2);
        }
        const pid_t child = fork();
        if (child == 0) {
            close(channel[0]);
            const ExactResult result = compareExact(options, some, picture, from, to);
            const bool written = write(channel[1], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
            _exit(written ? 0 : 2);
        }
        close(channel[1]);
        ExactResult result;
        const bool read =
            child > 0 && ::read(channel[0], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
        close(channel[0]);
        int status = 0;
        if (child > 0) {
            waitpid(child, &status, 0);
        }
        if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "frame_check: the simulated run of frames %u-%u failed\n", some.front(), some.back());
            std::exit(2);
        }
        if (result.found) {
            return result;
        }
        if (result.differing < best.differing) {
            best = result;
        }
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Compares a screenshot of the native game with frames of the simulated game."};
    std::string mode;
    std::string shotPath;
    std::string framesText;
    std::string keysPath;
    int x = 0;
    int y = 0;
    int scale = 1;
    bool blackAround = false;
    double minimumShare = 0.1;
    std::string rowsText = "0-479";
    cli.add_option("mode", mode, "exact or stable")->required()->check(CLI::IsMember({"exact", "stable"}));
    cli.add_option("shot", shotPath, "the screenshot (PNG)")->required()->check(CLI::ExistingFile);
    cli.add_option("--frames", framesText, "simulated frames: N, N-M, comma-separated")->required();
    cli.add_option("--keys", keysPath, "gamesim key script that brings the simulated game to the screen")
        ->check(CLI::ExistingFile);
    cli.add_option("--x", x, "left edge of the picture in the screenshot");
    cli.add_option("--y", y, "top edge of the picture in the screenshot");
    cli.add_option("--scale", scale, "whole scale of the picture")->check(CLI::PositiveNumber);
    cli.add_flag("--black-around", blackAround, "everything outside the picture must be black");
    cli.add_option("--minimum-share", minimumShare, "stable: the least share of pixels that must be stable");
    cli.add_option("--rows", rowsText, "exact: compare only these rows of the picture, FIRST-LAST");
    CLI11_PARSE(cli, argc, argv);

    Picture shot;
    if (!readPng(shotPath, shot)) {
        std::fprintf(stderr, "frame_check: cannot read %s\n", shotPath.c_str());
        return 2;
    }
    std::vector<std::uint32_t> picture;
    std::string why;
    if (!pictureAt(shot, x, y, scale, picture, why)) {
        std::fprintf(stderr, "frame_check: %s (%s)\n", why.c_str(), shotPath.c_str());
        return 1;
    }
    if (blackAround) {
        for (int row = 0; row < shot.height; ++row) {
            for (int column = 0; column < shot.width; ++column) {
                const bool inside = column >= x && column < x + 640 * scale && row >= y && row < y + 480 * scale;
                if (!inside && shot.at(column, row) != 0) {
                    std::fprintf(stderr, "frame_check: pixel %d,%d outside the picture is %06X, not black\n", column,
                                 row, shot.at(column, row));
                    return 1;
                }
            }
        }
    }

    sim::Options options;
    options.desktop = sim::DisplayMode{1024, 768, 32, 0};  // SDL gives no refresh rate under Xvfb: 60 Hz steps
    if (!keysPath.empty()) {
        options.keys = sim::parseKeyScript(keysPath);
    }
    std::vector<std::uint32_t> frames = parseFrames(framesText);
    if (frames.empty()) {
        std::fprintf(stderr, "frame_check: no frames in --frames %s\n", framesText.c_str());
        return 2;
    }
    std::sort(frames.begin(), frames.end());

    if (mode == "exact") {
        const std::vector<std::uint32_t> rows = parseFrames(rowsText);
        if (rows.empty() || rows.back() >= 480) {
            std::fprintf(stderr, "frame_check: --rows must lie within 0-479\n");
            return 2;
        }
        const std::size_t from = static_cast<std::size_t>(rows.front()) * 640;
        const std::size_t to = (static_cast<std::size_t>(rows.back()) + 1) * 640;
        const ExactResult result = compareExactInRuns(options, frames, picture, from, to);
        if (result.found) {
            std::printf("the screenshot shows simulated frame %u (rows %s)\n", result.frame, rowsText.c_str());
            return 0;
        }
        std::fprintf(stderr,
                     "frame_check: the screenshot %s equals none of the simulated frames %s (closest: frame %u, %zu "
                     "pixels differ)\n",
                     shotPath.c_str(), framesText.c_str(), result.frame, result.differing);
        return 1;
    }

    options.snapFrames = frames;
    options.frames = frames.back() + 1;
    sim::Run run = sim::runGame(options);
    // The display ignores the top byte of a pixel.
    for (auto& [frame, pixels] : run.snapshots) {
        for (std::uint32_t& pixel : pixels) {
            pixel &= 0x00FFFFFF;
        }
    }

    std::size_t stable = 0;
    std::size_t differing = 0;
    int firstX = -1;
    int firstY = -1;
    const std::vector<std::uint32_t>& reference = run.snapshots.begin()->second;
    for (std::size_t i = 0; i < reference.size(); ++i) {
        bool same = true;
        for (const auto& [frame, pixels] : run.snapshots) {
            same = same && pixels[i] == reference[i];
        }
        if (!same) {
            continue;
        }
        ++stable;
        if (picture[i] != reference[i]) {
            if (differing++ == 0) {
                firstX = static_cast<int>(i % 640);
                firstY = static_cast<int>(i / 640);
            }
        }
    }
    const double share = static_cast<double>(stable) / static_cast<double>(reference.size());
    if (share < minimumShare) {
        std::fprintf(stderr, "frame_check: only %.1f%% of the pixels are stable across frames %s\n", share * 100,
                     framesText.c_str());
        return 1;
    }
    if (differing != 0) {
        std::fprintf(stderr,
                     "frame_check: %zu of the %zu stable pixels differ, the first at %d,%d: %06X, simulated %06X\n",
                     differing, stable, firstX, firstY, picture[static_cast<std::size_t>(firstY) * 640 + firstX],
                     reference[static_cast<std::size_t>(firstY) * 640 + firstX]);
        return 1;
    }
    std::printf("the %zu stable pixels (%.1f%%) equal the simulated frames\n", stable, share * 100);
    return 0;
}
