// Aligning a captured recording with a reference: the best offset of a reference stretch in the
// capture by normalised cross-correlation, the correlation at an offset, and exact sample runs,
// at one offset or at any.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/audiomatch/audio_clip.h"

// An offset maps reference frame n onto capture frame n + offset.
struct Alignment {
    std::int64_t offset = 0;
    double correlation = 0.0;
};

struct ExactRun {
    std::size_t referenceFrame = 0;  // where the run starts in the reference
    std::size_t captureFrame = 0;    // and in the capture
    std::size_t frames = 0;
};

// The offset at which the reference frames [start, start + frames) correlate best with the
// capture (Pearson correlation of both channels together, over every position where the stretch
// lies wholly inside the capture). The stretch must lie inside the reference and fit the capture.
Alignment bestAlignment(const AudioClip& capture, const AudioClip& reference, std::size_t start, std::size_t frames);

// The Pearson correlation of reference frames [start, start + frames) with the capture frames
// at offset; 0 when either side is constant or the stretch leaves the capture.
double correlationAt(const AudioClip& capture, const AudioClip& reference, std::int64_t offset, std::size_t start,
                     std::size_t frames);

// How many frames of reference [start, start + frames) equal their capture frame at offset.
std::size_t equalFrames(const AudioClip& capture, const AudioClip& reference, std::int64_t offset, std::size_t start,
                        std::size_t frames);

// The longest run of consecutive frames equal in both recordings at offset, over all their overlap.
ExactRun longestExactRun(const AudioClip& capture, const AudioClip& reference, std::int64_t offset);

// Every stretch of the capture that equals a stretch of the reference frame for frame, at
// whatever offset, each as long as it goes. Stretches are found from pieces of keyFrames frames
// that are not silent, so silence alone never counts as a match; a stretch shorter than twice
// keyFrames may be missed. A capture whose timing slipped somewhere (a few frames dropped, or
// some silence put in) shows each clean piece as a stretch at its own offset.
std::vector<ExactRun> exactStretches(const AudioClip& capture, const AudioClip& reference, std::size_t keyFrames = 64);

// The longest of those stretches.
ExactRun longestExactStretch(const std::vector<ExactRun>& stretches);

// Stretches that follow each other through the song despite slips: each at least minFrames long,
// each beginning within slipFrames of where the one before ended, in the capture and in the
// reference alike (so between two of them at most slipFrames were lost or put in). Given the
// capture, silent frames (both samples 0) between two stretches are no slip: a busy audio system
// that runs dry plays silence and then goes on where it was; they are counted as silence instead.
struct ExactChain {
    std::size_t frames = 0;  // capture frames inside the chain's stretches
    std::size_t stretches = 0;
    std::size_t silence = 0;  // silent capture frames between the stretches, not counted as slips
    ExactRun first;
    ExactRun last;
};

// The chain that covers the most capture frames.
ExactChain longestExactChain(const std::vector<ExactRun>& stretches, std::size_t minFrames, std::size_t slipFrames,
                             const AudioClip* capture = nullptr);
