// The letter pieces. Row d from the centre has the outer half-width S = sqrt(r^2 - d^2) and the
// hole's half-width s = sqrt(r^2/16 - d^2); both come from exact integer roots, rounded as the
// shapes need them.
#include "screens/letter_pieces.h"

#include "screens/integer_roots.h"

namespace {

// The roots every letter radius needs, worked out while compiling: the floor of S for rows 0..r,
// and the floor and ceiling of s for the hole's rows 0..r/4.
struct LetterRoots {
    std::uint8_t outer[kMaxLetterRadius + 1][kMaxLetterRadius + 1];
    std::uint8_t holeFloor[kMaxLetterRadius + 1][kMaxLetterRadius / 4 + 1];
    std::uint8_t holeCeil[kMaxLetterRadius + 1][kMaxLetterRadius / 4 + 1];
};

constexpr LetterRoots kRoots = [] {
    LetterRoots roots{};
    for (std::uint32_t r = 0; r <= kMaxLetterRadius; ++r) {
        for (std::uint32_t d = 0; d <= r; ++d) {
            roots.outer[r][d] = static_cast<std::uint8_t>(floorSqrt(r * r - d * d));
        }
        for (std::uint32_t d = 0; 4 * d <= r; ++d) {
            roots.holeFloor[r][d] = static_cast<std::uint8_t>(floorSqrt(r * r - 16 * d * d) / 4);
            roots.holeCeil[r][d] = static_cast<std::uint8_t>(ceilQuarterSqrt(r * r - 16 * d * d));
        }
    }
    return roots;
}();

// Floor of S.
int outer(int r, int d) {
    return kRoots.outer[r][d];
}
// Floor and ceiling of s; the row must lie within the hole's radius.
int holeFloor(int r, int d) {
    return kRoots.holeFloor[r][d];
}
int holeCeil(int r, int d) {
    return kRoots.holeCeil[r][d];
}

int quarter(int r) {
    return r / 4;
}
int quarterUp(int r) {
    return (r + 3) / 4;
}

}  // namespace

void ringUpperLeft(LetterSpans& spans, int r) {
    const int q = quarter(r);
    for (int d = r; d >= q; --d) {
        const int s = outer(r, d);
        // The top row, where S is 0, still gets its one pixel at column 0.
        spans.add(-d, -s, s == 0 ? 0 : -1);
    }
    for (int d = q - 1; d >= 1; --d) {
        spans.add(-d, -outer(r, d), -holeCeil(r, d));
    }
}

void ringLowerLeft(LetterSpans& spans, int r) {
    const int q = quarter(r);
    for (int d = 0; d < r; ++d) {
        spans.add(d, -outer(r, d), d <= q ? -holeCeil(r, d) : -1);
    }
}

void ringUpperRight(LetterSpans& spans, int r) {
    const int q = quarter(r);
    for (int d = r; d >= 1; --d) {
        spans.add(-d, d >= q ? 0 : holeFloor(r, d), outer(r, d));
    }
}

void ringLowerRight(LetterSpans& spans, int r) {
    const int q = quarter(r);
    for (int d = 0; d < r; ++d) {
        spans.add(d, d <= q ? holeFloor(r, d) : 0, outer(r, d));
    }
}

void blockUpperRight(LetterSpans& spans, int r) {
    for (int dy = -r + 1; dy <= -quarter(r); ++dy) {
        spans.add(dy, 0, r);
    }
}

void blockLowerRight(LetterSpans& spans, int r) {
    for (int dy = quarter(r) + 1; dy <= r; ++dy) {
        spans.add(dy, 0, r);
    }
}

void squareUpperLeft(LetterSpans& spans, int r) {
    const int q = quarter(r);
    for (int dy = -r + 1; dy <= -q; ++dy) {
        spans.add(dy, -r, -1);
    }
    for (int dy = -q + 1; dy <= 0; ++dy) {
        spans.add(dy, -r, -quarterUp(r));
    }
}

void squareLowerLeft(LetterSpans& spans, int r) {
    const int qUp = quarterUp(r);
    for (int dy = 1; dy <= qUp; ++dy) {
        spans.add(dy, -r, -qUp);
    }
    for (int dy = qUp + 1; dy <= r; ++dy) {
        spans.add(dy, -r, -1);
    }
}

void barMiddle(LetterSpans& spans, int r) {
    const int top = -(r / 8) + 1;
    for (int dy = top; dy < top + quarter(r); ++dy) {
        spans.add(dy, 1, 3 * r / 4);
    }
}

void stemLeft(LetterSpans& spans, int r) {
    for (int dy = 0; dy < r; ++dy) {
        spans.add(dy, -r, -quarterUp(r));
    }
}

void stemRight(LetterSpans& spans, int r) {
    for (int dy = 0; dy < r; ++dy) {
        spans.add(dy, quarter(r), r);
    }
}

// The ring's lower-right quarter until the circle falls inside the diagonal, then the diagonal.
void legLowerRight(LetterSpans& spans, int r) {
    const int q = quarter(r);
    bool diagonal = false;
    for (int d = 0; d < r; ++d) {
        if (d <= q) {
            spans.add(d, holeFloor(r, d), outer(r, d));
        } else if (diagonal) {
            spans.add(d, 0, d);
        } else {
            const int s = outer(r, d);
            spans.add(d, 0, s);
            diagonal = s < d;
        }
    }
}
