// The tunnel background: inverse distance times a sine band per row, mirrored across the centre.
#include "screens/tunnel_layer.h"

#include "core/layers.h"
#include "screens/lookup_tables.h"
#include "screens/processor_features.h"

#if SCREENS_X86_PATHS
#include <immintrin.h>
#endif

namespace {

// Four rows share one slot: bits 2 to 11 of phase - 480 + y.
inline std::uint32_t rowSine(std::uint32_t phase, int y) {
    return screensState().SineTable[((phase - 480 + static_cast<std::uint32_t>(y)) >> 2) & 1023];
}

// The right half of a row is the left half in reverse. It is copied from the left half just
// drawn, still in the first-level cache, so that the row is written front to back: stores running
// down through memory cost twice as much once the frame has left the caches.
void mirrorRow(std::uint32_t* row) {
    for (int x = 320; x < 640; ++x) {
        row[x] = row[639 - x];
    }
}

TunnelDrawer chooseDrawer() {
#if SCREENS_X86_PATHS
    if (processorFeatures().avx2) {
        return drawTunnelAvx2;
    }
    if (processorFeatures().sse2) {
        return drawTunnelSse2;
    }
#endif
    return drawTunnelPlain;
}

}  // namespace

void drawTunnelPlain(std::uint32_t* pixels, std::int32_t pitch, std::uint32_t phase, int top, int bottom) {
    for (int y = top; y < bottom; ++y) {
        const std::uint64_t s = rowSine(phase, y);
        const std::int32_t* distances = invDistRow(y);
        std::uint32_t* row = pixelAt(pixels, pitch, 0, y);
        for (int x = 0; x < 320; ++x) {
            const auto p = static_cast<std::uint32_t>(
                (static_cast<std::uint64_t>(static_cast<std::uint32_t>(distances[x])) * s) >> 32);
            row[x] = (p | p << 9 | p << 18) & 0x00FEFEFF;
        }
        mirrorRow(row);
    }
}

#if SCREENS_X86_PATHS

// The plain loop four pixels at a time: the high halves of the 32x32-bit products of the even and
// the odd lanes are put back together; the right half takes the left half's lanes in reverse.
__attribute__((target("sse2"))) SCREENS_REALIGN_STACK void drawTunnelSse2(std::uint32_t* pixels, std::int32_t pitch,
                                                                          std::uint32_t phase, int top, int bottom) {
    const __m128i highHalves = _mm_set_epi32(-1, 0, -1, 0);
    const __m128i colourMask = _mm_set1_epi32(0x00FEFEFF);
    for (int y = top; y < bottom; ++y) {
        const __m128i s = _mm_set1_epi32(static_cast<int>(rowSine(phase, y)));
        const std::int32_t* distances = invDistRow(y);
        std::uint32_t* row = pixelAt(pixels, pitch, 0, y);
        for (int x = 0; x < 320; x += 4) {
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(distances + x));
            const __m128i even = _mm_srli_epi64(_mm_mul_epu32(d, s), 32);
            const __m128i odd = _mm_and_si128(_mm_mul_epu32(_mm_srli_epi64(d, 32), s), highHalves);
            const __m128i p = _mm_or_si128(even, odd);
            const __m128i colour =
                _mm_and_si128(_mm_or_si128(p, _mm_or_si128(_mm_slli_epi32(p, 9), _mm_slli_epi32(p, 18))), colourMask);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), colour);
        }
        for (int x = 320; x < 640; x += 4) {
            const __m128i left = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 636 - x));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_shuffle_epi32(left, _MM_SHUFFLE(0, 1, 2, 3)));
        }
    }
}

// The same eight pixels at a time; the odd lanes' high halves are blended in, one operation in place
// of a mask and an OR.
__attribute__((target("avx2"))) SCREENS_REALIGN_STACK void drawTunnelAvx2(std::uint32_t* pixels, std::int32_t pitch,
                                                                          std::uint32_t phase, int top, int bottom) {
    const __m256i colourMask = _mm256_set1_epi32(0x00FEFEFF);
    const __m256i reversed = _mm256_set_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    for (int y = top; y < bottom; ++y) {
        const __m256i s = _mm256_set1_epi32(static_cast<int>(rowSine(phase, y)));
        const std::int32_t* distances = invDistRow(y);
        std::uint32_t* row = pixelAt(pixels, pitch, 0, y);
        for (int x = 0; x < 320; x += 8) {
            const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(distances + x));
            const __m256i even = _mm256_srli_epi64(_mm256_mul_epu32(d, s), 32);
            const __m256i odd = _mm256_mul_epu32(_mm256_srli_epi64(d, 32), s);
            const __m256i p = _mm256_blend_epi32(even, odd, 0xAA);
            const __m256i colour = _mm256_and_si256(
                _mm256_or_si256(p, _mm256_or_si256(_mm256_slli_epi32(p, 9), _mm256_slli_epi32(p, 18))), colourMask);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + x), colour);
        }
        for (int x = 320; x < 640; x += 8) {
            const __m256i left = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + 632 - x));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + x), _mm256_permutevar8x32_epi32(left, reversed));
        }
    }
}

#endif

namespace {

void tunnelRows(std::uint32_t* pixels, std::int32_t pitch, int top, int bottom) {
    static const TunnelDrawer draw = chooseDrawer();
    draw(pixels, pitch, static_cast<std::uint32_t>(screensState().tunnelPhase), top, bottom);
}

}  // namespace

void tunnelLayer(std::uint32_t* pixels, std::int32_t pitch) {
    screensState().tunnelPhase -= 4;
    drawRows(pixels, pitch, tunnelRows);
}
