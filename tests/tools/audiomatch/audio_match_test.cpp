// audiomatch's alignment, on made-up recordings whose true alignment is known: an offset capture,
// one that slipped by a few frames, silence, an unrelated signal, and files it cannot read.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "tools/audiomatch/alignment.h"
#include "tools/audiomatch/audio_clip.h"

namespace {

constexpr int kRate = 44100;

// A stereo signal of rising and falling steps, a little like the tone generator's output: steps
// of a few dozen frames, so that short pieces repeat nowhere else. The seed picks the signal.
AudioClip chipLike(std::size_t frames, std::uint32_t seed) {
    AudioClip clip;
    clip.rate = kRate;
    std::uint32_t state = seed;
    std::int16_t left = 0;
    std::int16_t right = 0;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        if (frame % 37 == 0) {
            state = state * 1664525u + 1013904223u;
            left = static_cast<std::int16_t>(state >> 17);
            right = static_cast<std::int16_t>(state >> 18);
        }
        clip.samples.push_back(left);
        clip.samples.push_back(right);
    }
    return clip;
}

AudioClip silence(std::size_t frames) {
    AudioClip clip;
    clip.rate = kRate;
    clip.samples.assign(frames * 2, 0);
    return clip;
}

// The frames [first, first + count) of a clip appended to another.
void append(AudioClip& to, const AudioClip& from, std::size_t first, std::size_t count) {
    // Copied one by one: a range insert here is a false -Wstringop-overflow for GCC 12 at -O3.
    std::copy(from.samples.begin() + static_cast<std::ptrdiff_t>(first * 2),
              from.samples.begin() + static_cast<std::ptrdiff_t>((first + count) * 2), std::back_inserter(to.samples));
}

TEST(AudioMatch, FindsTheOffsetOfADelayedCopyAndItsWholeExactRun) {
    const AudioClip reference = chipLike(3 * kRate, 1);
    AudioClip capture = silence(12345);
    append(capture, reference, 0, 2 * kRate);
    const Alignment best = bestAlignment(capture, reference, 0, kRate);
    EXPECT_EQ(best.offset, 12345);
    EXPECT_NEAR(best.correlation, 1.0, 1e-12);
    EXPECT_EQ(equalFrames(capture, reference, best.offset, 0, kRate), static_cast<std::size_t>(kRate));
    const ExactRun run = longestExactRun(capture, reference, best.offset);
    EXPECT_EQ(run.referenceFrame, 0u);
    EXPECT_EQ(run.captureFrame, 12345u);
    EXPECT_EQ(run.frames, static_cast<std::size_t>(2 * kRate));
    // A stretch from later in the reference lies at the same offset.
    EXPECT_EQ(bestAlignment(capture, reference, kRate / 2, kRate / 4).offset, 12345);
}

// A capture that lost 6 frames after one second and then had 84 frames of silence put in: at the
// first piece's offset the exact run ends at the slip; at any offset the longest stretch is the
// longest clean piece; the chain links all three pieces when it allows slips of 84 frames.
TEST(AudioMatch, ExactStretchesSurviveSlipsThatCutTheRunAtOneOffset) {
    const AudioClip reference = chipLike(4 * kRate, 2);
    AudioClip capture = silence(1000);
    append(capture, reference, 0, kRate);          // capture 1000.. = reference 0..
    append(capture, reference, kRate + 6, kRate);  // 6 frames lost
    append(capture, silence(84), 0, 84);           // a gap
    append(capture, reference, 2 * kRate + 6, kRate + kRate / 2);
    const Alignment best = bestAlignment(capture, reference, 0, kRate / 2);
    EXPECT_EQ(best.offset, 1000);
    EXPECT_EQ(longestExactRun(capture, reference, best.offset).frames, static_cast<std::size_t>(kRate));
    const std::vector<ExactRun> stretches = exactStretches(capture, reference);
    const ExactRun stretch = longestExactStretch(stretches);
    EXPECT_EQ(stretch.frames, static_cast<std::size_t>(kRate + kRate / 2));
    EXPECT_EQ(stretch.referenceFrame, static_cast<std::size_t>(2 * kRate + 6));
    EXPECT_EQ(stretch.captureFrame, static_cast<std::size_t>(1000 + 2 * kRate + 84));

    const ExactChain chain = longestExactChain(stretches, 1000, 84);
    EXPECT_EQ(chain.frames, static_cast<std::size_t>(3 * kRate + kRate / 2));
    EXPECT_EQ(chain.stretches, 3u);
    EXPECT_EQ(chain.first.captureFrame, 1000u);
    EXPECT_EQ(chain.first.referenceFrame, 0u);
    EXPECT_EQ(chain.last.referenceFrame + chain.last.frames, static_cast<std::size_t>(3 * kRate + kRate / 2 + 6));
    // A gap of 84 frames is too much for slips of 50: the first two pieces are the longest chain.
    const ExactChain shorter = longestExactChain(stretches, 1000, 50);
    EXPECT_EQ(shorter.frames, static_cast<std::size_t>(2 * kRate));
    EXPECT_EQ(shorter.stretches, 2u);
}

// A busy audio system that runs dry puts in silence and goes on where it was: given the capture,
// the chain links across any such silence and counts it; sound put in of the same length (or a
// slip of the song) is still a slip.
TEST(AudioMatch, SilencePutInIsNoSlipButOtherSoundIs) {
    const AudioClip reference = chipLike(4 * kRate, 5);
    const AudioClip other = chipLike(kRate, 6);
    struct Case {
        const char* what;
        const AudioClip* filler;  // what is put in between the pieces; nullptr: silence
        std::size_t lost;         // song frames left out at each gap
        std::size_t stretches;    // of the longest chain
        std::size_t silence;
    };
    const Case cases[] = {
        {"silence", nullptr, 0, 8, 7 * 2000},
        {"silence and 40 frames lost", nullptr, 40, 8, 7 * 2000},
        {"another sound", &other, 0, 1, 0},
    };
    for (const Case& c : cases) {
        AudioClip capture = silence(500);
        std::size_t from = 0;
        for (int piece = 0; piece < 8; ++piece) {
            if (piece > 0) {
                append(capture, c.filler != nullptr ? *c.filler : silence(2000), 0, 2000);
                from += c.lost;
            }
            append(capture, reference, from, kRate / 4);
            from += kRate / 4;
        }
        const std::vector<ExactRun> stretches = exactStretches(capture, reference);
        const ExactChain chain = longestExactChain(stretches, 1000, 100, &capture);
        EXPECT_EQ(chain.stretches, c.stretches) << c.what;
        EXPECT_EQ(chain.silence, c.silence) << c.what;
        EXPECT_EQ(chain.frames, c.stretches * (kRate / 4)) << c.what;
        // Without the capture, 2000 frames put in are a slip beyond 100.
        EXPECT_EQ(longestExactChain(stretches, 1000, 100).stretches, 1u) << c.what;
    }
}

// Two clean pieces from far apart in the reference are no chain: the song did not go on there.
TEST(AudioMatch, AChainFollowsTheReferenceInOrder) {
    const AudioClip reference = chipLike(4 * kRate, 7);
    AudioClip capture;
    capture.rate = kRate;
    append(capture, reference, 0, kRate);
    append(capture, reference, 3 * kRate, kRate / 2);
    append(capture, reference, kRate, kRate / 2);  // the song going on, but after the jump
    const ExactChain chain = longestExactChain(exactStretches(capture, reference), 1000, 4410);
    EXPECT_EQ(chain.frames, static_cast<std::size_t>(kRate));
    EXPECT_EQ(chain.stretches, 1u);
}

TEST(AudioMatch, SilenceAloneIsNoMatch) {
    AudioClip reference = silence(kRate);
    append(reference, chipLike(kRate, 3), 0, kRate);
    const AudioClip capture = silence(2 * kRate);
    EXPECT_TRUE(exactStretches(capture, reference).empty());
    // A constant capture has no correlation with anything.
    EXPECT_EQ(correlationAt(capture, reference, 0, kRate, kRate / 2), 0.0);
}

TEST(AudioMatch, UnrelatedSignalsNeitherCorrelateNorMatch) {
    const AudioClip reference = chipLike(2 * kRate, 4);
    const AudioClip capture = chipLike(2 * kRate, 5);
    EXPECT_LT(bestAlignment(capture, reference, 0, kRate).correlation, 0.2);
    EXPECT_LT(longestExactStretch(exactStretches(capture, reference)).frames, 128u);
}

TEST(AudioMatch, AStretchOutsideEitherRecordingHasNoAlignment) {
    const AudioClip reference = chipLike(kRate, 6);
    const AudioClip capture = chipLike(kRate / 2, 6);
    EXPECT_EQ(bestAlignment(capture, reference, 0, kRate).correlation, 0.0);          // longer than the capture
    EXPECT_EQ(bestAlignment(capture, reference, kRate / 2, kRate).correlation, 0.0);  // past the reference
    EXPECT_EQ(correlationAt(capture, reference, -1, 0, 100), 0.0);                    // before the capture
}

class AudioClipFile : public testing::Test {
protected:
    // Each test runs in its own process: the process id keeps parallel runs apart.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("audio_match_test." + std::to_string(getpid()));

    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string write(const std::string& name, int channels, int format, const float* samples, sf_count_t frames) {
        const std::string path = (folder / name).string();
        SF_INFO info{};
        info.samplerate = kRate;
        info.channels = channels;
        info.format = format;
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
        sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
        sf_writef_float(file, samples, frames);
        sf_close(file);
        return path;
    }
};

TEST_F(AudioClipFile, ReadsSixteenBitAndFloatFilesAlike) {
    // 16-bit values divided by 32768, as audio systems make floats of them; then a frame out of range.
    const float samples[] = {16384 / 32768.0f, -8193 / 32768.0f, 1.5f, -2.0f};
    AudioClip clip;
    std::string error;
    for (int format : {SF_FORMAT_WAV | SF_FORMAT_PCM_16, SF_FORMAT_WAV | SF_FORMAT_FLOAT}) {
        SCOPED_TRACE(format);
        ASSERT_TRUE(readAudioClip(write("clip.wav", 2, format, samples, 2), clip, error)) << error;
        EXPECT_EQ(clip.rate, kRate);
        ASSERT_EQ(clip.frames(), 2u);
        EXPECT_EQ(clip.samples[0], 16384);
        EXPECT_EQ(clip.samples[1], -8193);
        EXPECT_EQ(clip.samples[2], 32767);  // clipped, not wrapped
        EXPECT_EQ(clip.samples[3], -32768);
    }
}

TEST_F(AudioClipFile, NamesTheFileAndTheReasonWhenItCannotRead) {
    const float samples[] = {0.0f, 0.0f};
    AudioClip clip;
    std::string error;
    const std::string mono = write("mono.wav", 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16, samples, 2);
    EXPECT_FALSE(readAudioClip(mono, clip, error));
    EXPECT_EQ(error, mono + ": 1 channels, expected 2");
    const std::string missing = (folder / "missing.wav").string();
    EXPECT_FALSE(readAudioClip(missing, clip, error));
    EXPECT_EQ(error.rfind(missing + ": ", 0), 0u) << error;
}

}  // namespace
