// The letter pieces. Row d from the centre has the outer half-width S = sqrt(r^2 - d^2) and the
// hole's half-width s = sqrt(r^2/16 - d^2); both come from exact integer roots, rounded as the
// shapes need them.
#include "screens/letter_pieces.h"

#include "core/layers.h"
#include "screens/integer_roots.h"

namespace {

// Shades columns from..to (relative to the centre, both included) of the row dy below the centre.
void shadeSpan(std::uint32_t* centre, std::int32_t pitch, int dy, int from, int to, std::uint32_t colour) {
    std::uint32_t* row = pixelAt(centre, pitch, 0, dy);
    for (int x = from; x <= to; ++x) {
        row[x] = (row[x] >> 1) | colour;
    }
}

// Floor of S.
int outer(int r, int d) {
    return static_cast<int>(floorSqrt(static_cast<std::uint32_t>(r * r - d * d)));
}
// Floor and ceiling of s; the row must lie within the hole's radius.
int holeFloor(int r, int d) {
    return static_cast<int>(floorSqrt(static_cast<std::uint32_t>(r * r - 16 * d * d)) / 4);
}
int holeCeil(int r, int d) {
    return static_cast<int>(ceilQuarterSqrt(static_cast<std::uint32_t>(r * r - 16 * d * d)));
}

int quarter(int r) {
    return r / 4;
}
int quarterUp(int r) {
    return (r + 3) / 4;
}

}  // namespace

void ringUpperLeft(std::uint32_t* centre, std::int32_t pitch, int r, std::uint32_t colour) {
    const int q = quarter(r);
    for (int d = r; d >= q; --d) {
        const int s = outer(r, d);
        // The top row, where S is 0, still gets its one pixel at column 0.
        shadeSpan(centre, pitch, -d, -s, s == 0 ? 0 : -1, colour);
    }
    for (int d = q - 1; d >= 1; --d) {
        shadeSpan(centre, pitch, -d, -outer(r, d), -holeCeil(r, d), colour);
    }
}

void ringLowerLeft(std::uint32_t* centre, std::int32_t pitch, int r, std::uint32_t colour) {
    const int q = quarter(r);
    for (int d = 0; d < r; ++d) {
        shadeSpan(centre, pitch, d, -outer(r, d), d <= q ? -holeCeil(r, d) : -1, colour);
    }
}

void ringUpperRight(std::uint32_t* centre, std::int32_t pitch, int r, std::uint32_t colour) {
    const int q = quarter(r);
    for (int d = r; d >= 1; --d) {
        shadeSpan(centre, pitch, -d, d >= q ? 0 : holeFloor(r, d), outer(r, d), colour);
    }
}

void ringLowerRight(std::uint32_t* centre, std::int32_t pitch, int r, std::uint32_t colour) {
    const int q = quarter(r);
    for (int d = 0; d < r; ++d) {
        shadeSpan(centre, pitch, d, d <= q ? holeFloor(r, d) : 0, outer(r, d), colour);
    }
}

void blockUpperRight(std::uint32_t* centre, std::int32_t pitch, int r, std::uint32_t colour) {
    for (int dy = -r + 1; dy <= -quarter(r); ++dy) {
        shadeSpan(centre, pitch, dy, 0, r, colour);
    }
}

void blockLowerRight(std::uint32_t* centre, std::int32_t pitch, int r, std::uint32_t colour) {
    for (int dy = quarter(r) + 1; dy <= r; ++dy) {
        shadeSpan(centre, pitch, dy, 0, r, colour);
    }
}

void squareUpperLeft(std::uint32_t* centre, std::int32_t pitch, int r, std::uint32_t colour) {
    const int q = quarter(r);
    for (int dy = -r + 1; dy <= -q; ++dy) {
        shadeSpan(centre, pitch, dy, -r, -1, colour);
    }
    for (int dy = -q + 1; dy <= 0; ++dy) {
        shadeSpan(centre, pitch, dy, -r, -quarterUp(r), colour);
    }
}

void squareLowerLeft(std::uint32_t* centre, std::int32_t pitch, int r, std::uint32_t colour) {
    const int qUp = quarterUp(r);
    for (int dy = 1; dy <= qUp; ++dy) {
        shadeSpan(centre, pitch, dy, -r, -qUp, colour);
    }
    for (int dy = qUp + 1; dy <= r; ++dy) {
        shadeSpan(centre, pitch, dy, -r, -1, colour);
    }
}

void barMiddle(std::uint32_t* centre, std::int32_t pitch, int r, std::uint32_t colour) {
    const int top = -(r / 8) + 1;
    for (int dy = top; dy < top + quarter(r); ++dy) {
        shadeSpan(centre, pitch, dy, 1, 3 * r / 4, colour);
    }
}

void stemLeft(std::uint32_t* centre, std::int32_t pitch, int r, std::uint32_t colour) {
    for (int dy = 0; dy < r; ++dy) {
        shadeSpan(centre, pitch, dy, -r, -quarterUp(r), colour);
    }
}

void stemRight(std::uint32_t* centre, std::int32_t pitch, int r, std::uint32_t colour) {
    for (int dy = 0; dy < r; ++dy) {
        shadeSpan(centre, pitch, dy, quarter(r), r, colour);
    }
}

// The ring's lower-right quarter until the circle falls inside the diagonal, then the diagonal.
void legLowerRight(std::uint32_t* centre, std::int32_t pitch, int r, std::uint32_t colour) {
    const int q = quarter(r);
    bool diagonal = false;
    for (int d = 0; d < r; ++d) {
        if (d <= q) {
            shadeSpan(centre, pitch, d, holeFloor(r, d), outer(r, d), colour);
        } else if (diagonal) {
            shadeSpan(centre, pitch, d, 0, d, colour);
        } else {
            const int s = outer(r, d);
            shadeSpan(centre, pitch, d, 0, s, colour);
            diagonal = s < d;
        }
    }
}
