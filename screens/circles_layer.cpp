// The title letters: their recipes, sizes, positions and colours.
#include "screens/circles_layer.h"

#include <algorithm>

#include "core/layers.h"
#include "platform/platform.h"
#include "screens/lookup_tables.h"
#include "screens/processor_features.h"

#if SCREENS_X86_PATHS
#include <immintrin.h>
#endif

namespace {

constexpr ShadeLetter letterC{0, {ringUpperLeft, ringLowerLeft, blockUpperRight, blockLowerRight, nullptr}};
constexpr ShadeLetter letterO{0, {ringUpperLeft, ringLowerLeft, ringUpperRight, ringLowerRight, nullptr}};
constexpr ShadeLetter letterD{0, {squareUpperLeft, squareLowerLeft, ringUpperRight, ringLowerRight, nullptr}};
constexpr ShadeLetter letterE{0, {ringUpperLeft, ringLowerLeft, blockUpperRight, blockLowerRight, barMiddle}};
constexpr ShadeLetter letterN{0, {ringUpperLeft, stemLeft, ringUpperRight, stemRight, nullptr}};
constexpr ShadeLetter letterR{0, {ringUpperLeft, stemLeft, ringUpperRight, legLowerRight, nullptr}};

struct TitleRow {
    int first;  // first record of the row
    int count;
    int lo;      // position of the row's first letter, in steps of 100 pixels from column 370
    int step;    // phase distance between neighbouring letters
    int factor;  // how far the letter's top rises with its radius
    int baseRow;
};
constexpr TitleRow kTitleRows[2] = {{0, 4, -2, 651, 4, 240}, {4, 6, -3, 938, 3, 340}};

// A colour with each channel 0x00 or 0x80 from the processor's time-stamp counter.
std::uint32_t pickColour() {
    const std::uint64_t stamp = platform::process().readTimeStampCounter();
    const std::uint64_t product = (stamp & 0xFFFFFFFF) * (stamp >> 32);
    return (static_cast<std::uint32_t>(product) ^ static_cast<std::uint32_t>(product >> 32)) & 0x808080;
}

constexpr std::array<ShadeLetter, 10> kStartLetters = {letterN, letterO, letterO, letterN, letterD,
                                                       letterE, letterC, letterR, letterE, letterE};

// Halves columns from..to (both included) of a row and ORs in the colour, four pixels at a time
// so that the compiler's block vectorizer makes each group one vector operation.
void shadeSpan(std::uint32_t* row, int from, int to, std::uint32_t colour) {
    int x = from;
    for (; x + 4 <= to + 1; x += 4) {
        for (int k = 0; k < 4; ++k) {
            row[x + k] = (row[x + k] >> 1) | colour;
        }
    }
    for (; x <= to; ++x) {
        row[x] = (row[x] >> 1) | colour;
    }
}

// Lists the letter's pieces' spans, noting where each piece's spans end.
void listLetterSpans(LetterSpans& spans, std::int32_t (&pieceEnd)[5], int r, const ShadeLetter& letter) {
    spans.count = 0;
    for (int p = 0; p < 5; ++p) {
        if (letter.pieces[p] != nullptr) {
            letter.pieces[p](spans, r);
        }
        pieceEnd[p] = spans.count;
    }
}

// The row pass of the title: for each letter in turn, each piece's spans on rows top to
// bottom - 1. A piece lists its rows from the top down, and the bands come from the top down, so
// each piece resumes where the band above left it; a pixel is still shaded letter by letter and
// piece by piece, as the letters are drawn one after the other.
using SpanShader = void (*)(std::uint32_t* row, int from, int to, std::uint32_t colour);

template <SpanShader shade>
void titleRowsWith(std::uint32_t* pixels, std::int32_t pitch, int top, int bottom) {
    for (TitleLetterRows& letter : screensState().titleRows) {
        if (letter.firstRow >= bottom || letter.endRow <= top) {
            continue;
        }
        for (int p = 0; p < 5; ++p) {
            int& next = letter.nextSpan[p];
            for (; next < letter.pieceEnd[p]; ++next) {
                const LetterSpan& span = letter.spans.spans[next];
                const int y = letter.y + span.dy;
                if (y >= bottom) {
                    break;
                }
                if (y >= top) {
                    shade(pixelAt(pixels, pitch, letter.x, y), span.from, span.to, letter.colour);
                }
            }
        }
    }
}

#if SCREENS_X86_PATHS

// A span eight pixels at a time. A shaded pixel depends only on what it held before, so the last
// group, read before any other is written, ends at the span's last pixel and may overlap the group
// before it: the pixels both cover get the same value twice. Spans under eight pixels go four at
// a time the same way, then one at a time.
__attribute__((target("avx2"))) SCREENS_REALIGN_STACK void shadeSpanAvx2(std::uint32_t* row, int from, int to,
                                                                         std::uint32_t colour) {
    const int end = to + 1;
    if (end - from >= 8) {
        const __m256i tint = _mm256_set1_epi32(static_cast<int>(colour));
        auto* last = reinterpret_cast<__m256i*>(row + end - 8);
        const __m256i lastBefore = _mm256_loadu_si256(last);
        for (int x = from; x < end - 8; x += 8) {
            auto* group = reinterpret_cast<__m256i*>(row + x);
            _mm256_storeu_si256(group, _mm256_or_si256(_mm256_srli_epi32(_mm256_loadu_si256(group), 1), tint));
        }
        _mm256_storeu_si256(last, _mm256_or_si256(_mm256_srli_epi32(lastBefore, 1), tint));
        return;
    }
    if (end - from >= 4) {
        const __m128i tint = _mm_set1_epi32(static_cast<int>(colour));
        auto* first = reinterpret_cast<__m128i*>(row + from);
        auto* last = reinterpret_cast<__m128i*>(row + end - 4);
        const __m128i firstBefore = _mm_loadu_si128(first);
        const __m128i lastBefore = _mm_loadu_si128(last);
        _mm_storeu_si128(first, _mm_or_si128(_mm_srli_epi32(firstBefore, 1), tint));
        _mm_storeu_si128(last, _mm_or_si128(_mm_srli_epi32(lastBefore, 1), tint));
        return;
    }
    for (int x = from; x < end; ++x) {
        row[x] = (row[x] >> 1) | colour;
    }
}

#endif

void titleRows(std::uint32_t* pixels, std::int32_t pitch, int top, int bottom) {
#if SCREENS_X86_PATHS
    static const auto pass = processorFeatures().avx2 ? titleRowsWith<shadeSpanAvx2> : titleRowsWith<shadeSpan>;
#else
    static const auto pass = titleRowsWith<shadeSpan>;
#endif
    pass(pixels, pitch, top, bottom);
}

}  // namespace

std::array<ShadeLetter, 10> startShadeLetters() {
    return kStartLetters;
}

void drawShadeLetter(std::uint32_t* centre, std::int32_t pitch, int r, const ShadeLetter& letter) {
    LetterSpans spans;
    std::int32_t pieceEnd[5];
    listLetterSpans(spans, pieceEnd, r, letter);
    for (int i = 0; i < spans.count; ++i) {
        const LetterSpan& span = spans.spans[i];
        shadeSpan(pixelAt(centre, pitch, 0, span.dy), span.from, span.to, letter.colour);
    }
}

int letterRadius(int j, int k, std::uint32_t t) {
    const TitleRow& row = kTitleRows[j];
    const std::uint32_t index = (static_cast<std::uint32_t>(row.step * (row.lo + k)) + 11 * t) & 1023;
    return static_cast<int>(screensState().SineTable[index] >> 27) + 28;
}

// Lays the letters out, then shades them as a row pass.
void circlesLayer(std::uint32_t* pixels, std::int32_t pitch) {
    const std::uint32_t t = coreState().frameClock >> 16;
    for (int j = 0; j < 2; ++j) {
        const TitleRow& row = kTitleRows[j];
        for (int k = 0; k < row.count; ++k) {
            ShadeLetter& letter = screensState().shadeLetters[row.first + k];
            const int r = letterRadius(j, k, t);
            const int cx = 370 + 100 * (row.lo + k);
            // The letter rises as it grows.
            const int cy = row.baseRow - row.factor * r + r;
            if (letter.colour == 0 || r == 28) {
                letter.colour = pickColour();
            }
            TitleLetterRows& rows = screensState().titleRows[row.first + k];
            listLetterSpans(rows.spans, rows.pieceEnd, r, letter);
            rows.nextSpan[0] = 0;
            for (int p = 1; p < 5; ++p) {
                rows.nextSpan[p] = rows.pieceEnd[p - 1];
            }
            rows.x = cx;
            rows.y = cy;
            // Each piece's rows run from the top down: its first span is its top row, its last its
            // bottom row.
            rows.firstRow = kFrameRows;
            rows.endRow = 0;
            for (int p = 0; p < 5; ++p) {
                const int first = p == 0 ? 0 : rows.pieceEnd[p - 1];
                if (first < rows.pieceEnd[p]) {
                    rows.firstRow = std::min(rows.firstRow, cy + rows.spans.spans[first].dy);
                    rows.endRow = std::max(rows.endRow, cy + rows.spans.spans[rows.pieceEnd[p] - 1].dy + 1);
                }
            }
            rows.colour = letter.colour;
        }
    }
    drawRows(pixels, pitch, titleRows);
}
