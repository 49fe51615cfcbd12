// Cross-correlation by FFT (FFTW), correlation at one offset, and exact runs.
#include "tools/audiomatch/alignment.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <complex>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

struct FftwFree {
    void operator()(void* memory) const { fftw_free(memory); }
};
template <typename T>
using FftwArray = std::unique_ptr<T[], FftwFree>;

template <typename T>
FftwArray<T> fftwArray(std::size_t count) {
    return FftwArray<T>(static_cast<T*>(fftw_malloc(sizeof(T) * count)));
}

std::size_t powerOfTwoAtLeast(std::size_t value) {
    std::size_t size = 1;
    while (size < value) {
        size *= 2;
    }
    return size;
}

// Running sums of one channel's samples and squares: prefix[i] covers frames [0, i).
struct PrefixSums {
    std::vector<std::int64_t> sum;
    std::vector<std::int64_t> squares;

    PrefixSums(const AudioClip& clip, int channel) : sum(clip.frames() + 1, 0), squares(clip.frames() + 1, 0) {
        for (std::size_t frame = 0; frame < clip.frames(); ++frame) {
            const std::int64_t sample = clip.samples[frame * 2 + static_cast<std::size_t>(channel)];
            sum[frame + 1] = sum[frame] + sample;
            squares[frame + 1] = squares[frame] + sample * sample;
        }
    }
};

double pearson(double covariance, double captureVariance, double referenceVariance) {
    if (captureVariance <= 0.0 || referenceVariance <= 0.0) {
        return 0.0;
    }
    return covariance / std::sqrt(captureVariance * referenceVariance);
}

std::uint32_t frameValue(const AudioClip& clip, std::size_t frame) {
    return static_cast<std::uint16_t>(clip.samples[frame * 2]) |
           static_cast<std::uint32_t>(static_cast<std::uint16_t>(clip.samples[frame * 2 + 1])) << 16;
}

// A polynomial hash of frames [first, first + count), and the factor that removes the oldest
// frame when the window rolls on by one.
constexpr std::uint64_t kHashBase = 0x100000001B3ULL;

std::uint64_t hashFrames(const AudioClip& clip, std::size_t first, std::size_t count) {
    std::uint64_t hash = 0;
    for (std::size_t frame = first; frame < first + count; ++frame) {
        hash = hash * kHashBase + frameValue(clip, frame);
    }
    return hash;
}

std::uint64_t hashPower(std::size_t count) {
    std::uint64_t power = 1;
    for (std::size_t i = 0; i < count; ++i) {
        power *= kHashBase;
    }
    return power;
}

bool silent(const AudioClip& clip, std::size_t first, std::size_t count) {
    for (std::size_t frame = first; frame < first + count; ++frame) {
        if (frameValue(clip, frame) != 0) {
            return false;
        }
    }
    return true;
}

bool frameEqual(const AudioClip& capture, std::size_t captureFrame, const AudioClip& reference,
                std::size_t referenceFrame) {
    return capture.samples[captureFrame * 2] == reference.samples[referenceFrame * 2] &&
           capture.samples[captureFrame * 2 + 1] == reference.samples[referenceFrame * 2 + 1];
}

}  // namespace

Alignment bestAlignment(const AudioClip& capture, const AudioClip& reference, std::size_t start, std::size_t frames) {
    Alignment best;
    if (frames == 0 || start + frames > reference.frames() || frames > capture.frames()) {
        return best;
    }
    const std::size_t positions = capture.frames() - frames + 1;
    const std::size_t size = powerOfTwoAtLeast(capture.frames());
    const std::size_t bins = size / 2 + 1;
    auto signal = fftwArray<double>(size);
    auto captureSpectrum = fftwArray<fftw_complex>(bins);
    auto referenceSpectrum = fftwArray<fftw_complex>(bins);
    fftw_plan captureForward =
        fftw_plan_dft_r2c_1d(static_cast<int>(size), signal.get(), captureSpectrum.get(), FFTW_ESTIMATE);
    fftw_plan referenceForward =
        fftw_plan_dft_r2c_1d(static_cast<int>(size), signal.get(), referenceSpectrum.get(), FFTW_ESTIMATE);
    fftw_plan backward =
        fftw_plan_dft_c2r_1d(static_cast<int>(size), captureSpectrum.get(), signal.get(), FFTW_ESTIMATE);

    // Per position p: the covariance and the capture's variance (sums over both channels) of
    // capture[p + n] against reference[start + n].
    std::vector<double> covariance(positions, 0.0);
    std::vector<double> captureVariance(positions, 0.0);
    double referenceVariance = 0.0;
    const double n = static_cast<double>(frames);
    for (int channel = 0; channel < 2; ++channel) {
        const auto ch = static_cast<std::size_t>(channel);
        std::fill(signal.get(), signal.get() + size, 0.0);
        for (std::size_t frame = 0; frame < capture.frames(); ++frame) {
            signal[frame] = capture.samples[frame * 2 + ch];
        }
        fftw_execute(captureForward);
        std::fill(signal.get(), signal.get() + size, 0.0);
        double referenceSum = 0.0;
        double referenceSquares = 0.0;
        for (std::size_t frame = 0; frame < frames; ++frame) {
            const double sample = reference.samples[(start + frame) * 2 + ch];
            signal[frame] = sample;
            referenceSum += sample;
            referenceSquares += sample * sample;
        }
        fftw_execute(referenceForward);
        // Correlation theorem: capture spectrum times the conjugate reference spectrum.
        for (std::size_t bin = 0; bin < bins; ++bin) {
            const std::complex<double> a(captureSpectrum[bin][0], captureSpectrum[bin][1]);
            const std::complex<double> b(referenceSpectrum[bin][0], referenceSpectrum[bin][1]);
            const std::complex<double> product = a * std::conj(b);
            captureSpectrum[bin][0] = product.real();
            captureSpectrum[bin][1] = product.imag();
        }
        fftw_execute(backward);  // unnormalised: every value is scaled by size
        const PrefixSums sums(capture, channel);
        for (std::size_t p = 0; p < positions; ++p) {
            const double dot = signal[p] / static_cast<double>(size);
            const double captureSum = static_cast<double>(sums.sum[p + frames] - sums.sum[p]);
            const double captureSquares = static_cast<double>(sums.squares[p + frames] - sums.squares[p]);
            covariance[p] += dot - captureSum * referenceSum / n;
            captureVariance[p] += captureSquares - captureSum * captureSum / n;
        }
        referenceVariance += referenceSquares - referenceSum * referenceSum / n;
    }
    fftw_destroy_plan(captureForward);
    fftw_destroy_plan(referenceForward);
    fftw_destroy_plan(backward);

    std::size_t bestPosition = 0;
    double bestCorrelation = -2.0;
    for (std::size_t p = 0; p < positions; ++p) {
        const double correlation = pearson(covariance[p], captureVariance[p], referenceVariance);
        if (correlation > bestCorrelation) {
            bestCorrelation = correlation;
            bestPosition = p;
        }
    }
    best.offset = static_cast<std::int64_t>(bestPosition) - static_cast<std::int64_t>(start);
    // The FFT's rounding is not exact: the reported value is computed directly.
    best.correlation = correlationAt(capture, reference, best.offset, start, frames);
    return best;
}

double correlationAt(const AudioClip& capture, const AudioClip& reference, std::int64_t offset, std::size_t start,
                     std::size_t frames) {
    const std::int64_t first = static_cast<std::int64_t>(start) + offset;
    if (frames == 0 || first < 0 || static_cast<std::size_t>(first) + frames > capture.frames() ||
        start + frames > reference.frames()) {
        return 0.0;
    }
    const double n = static_cast<double>(frames);
    double covariance = 0.0;
    double captureVariance = 0.0;
    double referenceVariance = 0.0;
    for (std::size_t ch = 0; ch < 2; ++ch) {
        double sumA = 0.0, sumB = 0.0, squaresA = 0.0, squaresB = 0.0, products = 0.0;
        for (std::size_t frame = 0; frame < frames; ++frame) {
            const double a = capture.samples[(static_cast<std::size_t>(first) + frame) * 2 + ch];
            const double b = reference.samples[(start + frame) * 2 + ch];
            sumA += a;
            sumB += b;
            squaresA += a * a;
            squaresB += b * b;
            products += a * b;
        }
        covariance += products - sumA * sumB / n;
        captureVariance += squaresA - sumA * sumA / n;
        referenceVariance += squaresB - sumB * sumB / n;
    }
    return pearson(covariance, captureVariance, referenceVariance);
}

std::size_t equalFrames(const AudioClip& capture, const AudioClip& reference, std::int64_t offset, std::size_t start,
                        std::size_t frames) {
    std::size_t equal = 0;
    for (std::size_t frame = start; frame < start + frames && frame < reference.frames(); ++frame) {
        const std::int64_t at = static_cast<std::int64_t>(frame) + offset;
        if (at >= 0 && static_cast<std::size_t>(at) < capture.frames() &&
            frameEqual(capture, static_cast<std::size_t>(at), reference, frame)) {
            ++equal;
        }
    }
    return equal;
}

ExactRun longestExactRun(const AudioClip& capture, const AudioClip& reference, std::int64_t offset) {
    ExactRun longest;
    const std::int64_t begin = std::max<std::int64_t>(0, -offset);
    const std::int64_t end = std::min<std::int64_t>(static_cast<std::int64_t>(reference.frames()),
                                                    static_cast<std::int64_t>(capture.frames()) - offset);
    std::size_t runStart = 0;
    std::size_t runLength = 0;
    for (std::int64_t frame = begin; frame < end; ++frame) {
        const auto at = static_cast<std::size_t>(frame + offset);
        if (frameEqual(capture, at, reference, static_cast<std::size_t>(frame))) {
            if (runLength == 0) {
                runStart = static_cast<std::size_t>(frame);
            }
            ++runLength;
            if (runLength > longest.frames) {
                longest = ExactRun{runStart, static_cast<std::size_t>(static_cast<std::int64_t>(runStart) + offset),
                                   runLength};
            }
        } else {
            runLength = 0;
        }
    }
    return longest;
}

std::vector<ExactRun> exactStretches(const AudioClip& capture, const AudioClip& reference, std::size_t keyFrames) {
    std::vector<ExactRun> stretches;
    if (keyFrames == 0 || capture.frames() < keyFrames || reference.frames() < keyFrames) {
        return stretches;
    }
    // Reference pieces at every keyFrames-th frame: any equal stretch of at least twice that
    // length holds one of them whole.
    std::unordered_multimap<std::uint64_t, std::size_t> pieces;
    for (std::size_t start = 0; start + keyFrames <= reference.frames(); start += keyFrames) {
        if (!silent(reference, start, keyFrames)) {
            pieces.emplace(hashFrames(reference, start, keyFrames), start);
        }
    }
    // For each offset, the end of the stretch found there last: later pieces inside it add nothing.
    std::map<std::int64_t, std::size_t> coveredUntil;
    const std::uint64_t oldest = hashPower(keyFrames - 1);
    std::uint64_t hash = hashFrames(capture, 0, keyFrames);
    for (std::size_t at = 0;; ++at) {
        const auto [first, last] = pieces.equal_range(hash);
        for (auto piece = first; piece != last; ++piece) {
            const std::size_t start = piece->second;
            const std::int64_t offset = static_cast<std::int64_t>(at) - static_cast<std::int64_t>(start);
            const auto covered = coveredUntil.find(offset);
            if (covered != coveredUntil.end() && covered->second > at) {
                continue;
            }
            if (!std::equal(capture.samples.begin() + static_cast<std::ptrdiff_t>(at * 2),
                            capture.samples.begin() + static_cast<std::ptrdiff_t>((at + keyFrames) * 2),
                            reference.samples.begin() + static_cast<std::ptrdiff_t>(start * 2))) {
                continue;  // a hash collision
            }
            std::size_t begin = 0;  // frames before the piece that are equal too
            while (begin < at && begin < start && frameEqual(capture, at - begin - 1, reference, start - begin - 1)) {
                ++begin;
            }
            std::size_t length = begin + keyFrames;
            while (at - begin + length < capture.frames() && start - begin + length < reference.frames() &&
                   frameEqual(capture, at - begin + length, reference, start - begin + length)) {
                ++length;
            }
            coveredUntil[offset] = at - begin + length;
            stretches.push_back(ExactRun{start - begin, at - begin, length});
        }
        if (at + keyFrames >= capture.frames()) {
            break;
        }
        hash = (hash - frameValue(capture, at) * oldest) * kHashBase + frameValue(capture, at + keyFrames);
    }
    return stretches;
}

ExactRun longestExactStretch(const std::vector<ExactRun>& stretches) {
    ExactRun longest;
    for (const ExactRun& stretch : stretches) {
        if (stretch.frames > longest.frames) {
            longest = stretch;
        }
    }
    return longest;
}

ExactChain longestExactChain(const std::vector<ExactRun>& stretches, std::size_t minFrames, std::size_t slipFrames,
                             const AudioClip* capture) {
    std::vector<ExactRun> links;
    std::copy_if(stretches.begin(), stretches.end(), std::back_inserter(links),
                 [minFrames](const ExactRun& stretch) { return stretch.frames >= minFrames; });
    std::sort(links.begin(), links.end(),
              [](const ExactRun& a, const ExactRun& b) { return a.captureFrame < b.captureFrame; });
    // silentBefore[n]: the silent capture frames before frame n.
    std::vector<std::size_t> silentBefore(1, 0);
    if (capture != nullptr) {
        silentBefore.reserve(capture->frames() + 1);
        for (std::size_t frame = 0; frame < capture->frames(); ++frame) {
            silentBefore.push_back(silentBefore.back() + (silent(*capture, frame, 1) ? 1 : 0));
        }
    }
    const auto silentBetween = [&](std::size_t end, std::size_t next) -> std::size_t {
        if (capture == nullptr || next <= end) {
            return 0;
        }
        return silentBefore[next] - silentBefore[end];
    };
    const auto slip = static_cast<std::int64_t>(slipFrames);
    const auto near = [slip](std::size_t next, std::size_t end) {
        const std::int64_t gap = static_cast<std::int64_t>(next) - static_cast<std::int64_t>(end);
        return gap >= -slip && gap <= slip;
    };
    // covered[i]: the most capture frames of a chain that ends with links[i]; from[i]: the link
    // before it in that chain, count[i] its number of links and quiet[i] its silence.
    std::vector<std::size_t> covered(links.size());
    std::vector<std::size_t> from(links.size());
    std::vector<std::size_t> count(links.size(), 1);
    std::vector<std::size_t> quiet(links.size(), 0);
    ExactChain best;
    for (std::size_t i = 0; i < links.size(); ++i) {
        const ExactRun& link = links[i];
        const std::size_t captureEnd = link.captureFrame + link.frames;
        covered[i] = link.frames;
        from[i] = i;
        for (std::size_t j = 0; j < i; ++j) {
            const ExactRun& before = links[j];
            const std::size_t beforeEnd = before.captureFrame + before.frames;
            const bool follows = before.captureFrame < link.captureFrame && beforeEnd < captureEnd;
            if (!follows) {
                continue;
            }
            const std::size_t silence = silentBetween(beforeEnd, link.captureFrame);
            if (!near(link.captureFrame - silence, beforeEnd) ||
                !near(link.referenceFrame, before.referenceFrame + before.frames)) {
                continue;
            }
            const std::size_t overlap = beforeEnd > link.captureFrame ? beforeEnd - link.captureFrame : 0;
            if (covered[j] + link.frames - overlap > covered[i]) {
                covered[i] = covered[j] + link.frames - overlap;
                from[i] = j;
                count[i] = count[j] + 1;
                quiet[i] = quiet[j] + silence;
            }
        }
        if (covered[i] > best.frames) {
            std::size_t first = i;
            while (from[first] != first) {
                first = from[first];
            }
            best = ExactChain{covered[i], count[i], quiet[i], links[first], link};
        }
    }
    return best;
}
