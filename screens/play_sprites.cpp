// The full game's figures as text pixel maps, one character a pixel, top row first, facing right;
// turned into pixel tables (bottom row first, like RunnerSprite) when this file is compiled.
//
// Legend: . transparent, K outline, S skin, s skin in shadow (also the back of the head),
//         E eye, B shirt, b shirt in shadow, Y trousers, y trousers in shadow, O shoes, o soles.
// The crystal is a pixel map of its own, drawn straight into its cell.
#include "screens/play_sprites.h"

#include <array>
#include <string_view>

#include "core/layers.h"
#include "screens/tile_renderers.h"

namespace {

using PixelMap = std::array<std::string_view, kSpriteSize>;

struct Palette {
    std::uint32_t outline, skin, skinShadow, eye, shirt, shirtShadow, trousers, trousersShadow, shoes, soles;
};

// The runner in the colours of his standing figure: blue shirt, yellow trousers, orange shoes.
constexpr Palette runnerPalette = {0x2A1A0C, 0xFFCC99, 0xC8946A, 0x2A1A0C, 0x3366FF,
                                   0x2447B8, 0xFFFF00, 0xB4B400, 0xFF6600, 0xA54606};
// A henchman, bright against every level's dark plasma, red bricks and yellow bars: pale lime skin
// with red eyes, a vivid green coat, white trousers, magenta boots; a near-black outline, which
// outlined() also draws all round the figure.
constexpr std::uint32_t kHenchmanRim = 0x0A0A0A;
constexpr Palette henchmanPalette = {kHenchmanRim, 0xC8FF78, 0x8CCC48, 0xFF2020, 0x30FF40,
                                     0x14B424,     0xF4F4F4, 0xB0B0B0, 0xFF40FF, 0xA020A0};

// clang-format off
constexpr PixelMap standMap = {
    "..................",
    ".......KKKKK......",
    "......KSSSSSK.....",
    "......KSSSESK.....",
    "......KSSSSSK.....",
    ".......KsSsK......",
    "......KBBBBBK.....",
    ".....KBBBBBBBK....",
    "....KSKBBBBBKSK...",
    "....KSKBBBBBKSK...",
    ".....K.bBBBb.K....",
    ".......YYYYY......",
    ".......YYyYY......",
    ".......YY.YY......",
    ".......YY.YY......",
    ".......Yy.yY......",
    "......OOO.OOO.....",
    "......ooo.ooo.....",
};

constexpr PixelMap walk0Map = {
    "..................",
    ".......KKKKK......",
    "......KSSSSSK.....",
    "......KSSSESK.....",
    "......KSSSSSK.....",
    ".......KsSsK......",
    "......KBBBBBK.....",
    ".....KBBBBBBBKS...",
    "....SKBBBBBBK.....",
    "...S.KBBBBBK......",
    ".......bBBBb......",
    ".......YYYYY......",
    "......YYy.YYY.....",
    ".....YY.....YY....",
    "....YY.......YY...",
    "...Yy.........yY..",
    "..OOO.........OOO.",
    "..ooo..........ooo",
};

constexpr PixelMap walk1Map = {
    "..................",
    ".......KKKKK......",
    "......KSSSSSK.....",
    "......KSSSESK.....",
    "......KSSSSSK.....",
    ".......KsSsK......",
    "......KBBBBBK.....",
    "......KBBBBBK.....",
    "......KBSBBBK.....",
    "......KBSBBBK.....",
    ".......bSBBb......",
    ".......YYYYY......",
    ".......YYyYY......",
    "........YYY.......",
    "........YYY.......",
    "........YyY.......",
    "........OOOO......",
    "........oooo......",
};

// Seen from behind; the second climbing frame is this one mirrored.
constexpr PixelMap climbMap = {
    ".....S............",
    ".....SKKKKKK......",
    ".....SKsssssK.....",
    ".....SKsssssK.....",
    ".....SKsssssK.....",
    ".....SKKsssK......",
    ".....BBBBBBBK.....",
    ".....BBBBBBBBK....",
    "......KBBBBBKSK...",
    "......KBBBBBKSK...",
    ".......bBBBb.S....",
    ".......YYYYY......",
    ".......YY.YY......",
    ".......YY.YY......",
    ".......YY.Yy......",
    ".......Yy.OOO.....",
    "......OOO.ooo.....",
    "......ooo.........",
};

// Both hands on the bar above; the second frame, hand over hand, is this one mirrored.
constexpr PixelMap hangMap = {
    ".....S.....S......",
    ".....S.....S......",
    ".....SKKKKKS......",
    ".....BKSSSKB......",
    ".....BKSSESB......",
    ".....BKSSSKB......",
    ".....BBKsKBB......",
    "......BBBBB.......",
    "......BBBBB.......",
    "......bBBBb.......",
    "......YYYYY.......",
    "......YYyYY.......",
    "......YY.YY.......",
    "......YY.YY.......",
    "......Yy.YY.......",
    ".....OOO.Yy.......",
    ".....ooo.OOO......",
    ".........ooo......",
};

constexpr PixelMap fallMap = {
    "..................",
    "....S.KKKKK.S.....",
    "....SKSSSSSKS.....",
    "....SKSSSESKS.....",
    "....SKSSSSSKS.....",
    "....BBKsSsKBB.....",
    ".....BBBBBBB......",
    "......BBBBB.......",
    "......BBBBB.......",
    "......bBBBb.......",
    "......YYYYY.......",
    ".....YYYyYYY......",
    "....YY.....YY.....",
    "....YY.....YY.....",
    "...Yy.......yY....",
    "..OOO.......OOO...",
    "..ooo.......ooo...",
    "..................",
};

// Crouched, reaching down to the brick beside the feet.
constexpr PixelMap digMap = {
    "..................",
    "..................",
    "..................",
    "..................",
    "......KKKKK.......",
    ".....KSSSSSK......",
    ".....KSSSESK......",
    ".....KSSSSSK......",
    "......KsSsK.......",
    ".....KBBBBBK......",
    "....KBBBBBBBBSS...",
    "....KBBBBBBK..SS..",
    ".....bBBBBb....SS.",
    ".....YYYYYYY......",
    ".....YY...YY......",
    "....YYy...yYY.....",
    "....OOO...OOOO....",
    "....ooo...oooo....",
};

constexpr PixelMap deadMap = {
    "..................",
    "..................",
    "..................",
    "..................",
    "..................",
    "..................",
    "..................",
    "..................",
    "..................",
    "..................",
    "..................",
    "..................",
    "..................",
    "..................",
    ".KKK..............",
    "KSSEKBBBBBYYYYYOO.",
    "KSSSKBBBBBYYYYYoo.",
    ".KKK.bbbbbyyyyy...",
};
// clang-format on

constexpr std::array<const PixelMap*, kPoseCount> poseMaps = {&standMap, &walk0Map, &walk1Map, &climbMap,
                                                              &hangMap,  &fallMap,  &digMap,   &deadMap};

// The colour of a map character; 0 for transparent, 1 for a character the legend lacks.
constexpr std::uint32_t colourOf(char c, const Palette& p) {
    switch (c) {
    case '.':
        return 0;
    case 'K':
        return p.outline;
    case 'S':
        return p.skin;
    case 's':
        return p.skinShadow;
    case 'E':
        return p.eye;
    case 'B':
        return p.shirt;
    case 'b':
        return p.shirtShadow;
    case 'Y':
        return p.trousers;
    case 'y':
        return p.trousersShadow;
    case 'O':
        return p.shoes;
    case 'o':
        return p.soles;
    default:
        return 1;
    }
}

constexpr bool mapIsWellFormed(const PixelMap& map) {
    for (const std::string_view row : map) {
        if (row.size() != static_cast<std::size_t>(kSpriteSize)) {
            return false;
        }
        for (const char c : row) {
            if (colourOf(c, runnerPalette) == 1) {
                return false;
            }
        }
    }
    return true;
}

constexpr SpritePixels toPixels(const PixelMap& map, const Palette& palette) {
    SpritePixels pixels{};
    for (int r = 0; r < kSpriteSize; ++r) {
        const std::string_view row = map[static_cast<std::size_t>(kSpriteSize - 1 - r)];
        for (int c = 0; c < kSpriteSize; ++c) {
            pixels[static_cast<std::size_t>(r * kSpriteSize + c)] = colourOf(row[static_cast<std::size_t>(c)], palette);
        }
    }
    return pixels;
}

constexpr std::array<SpritePixels, kPoseCount> framesOf(const Palette& palette) {
    std::array<SpritePixels, kPoseCount> frames{};
    for (int pose = 0; pose < kPoseCount; ++pose) {
        frames[static_cast<std::size_t>(pose)] = toPixels(*poseMaps[static_cast<std::size_t>(pose)], palette);
    }
    return frames;
}

static_assert(
    [] {
        for (const PixelMap* map : poseMaps) {
            if (!mapIsWellFormed(*map)) {
                return false;
            }
        }
        return true;
    }(),
    "every pixel map is 18 rows of 18 characters from the legend");

// The frames with a rim of one pixel: every transparent pixel beside an opaque one (across or
// diagonally) takes the colour, so the figure stands out on a background of any brightness.
constexpr std::array<SpritePixels, kPoseCount> outlined(const std::array<SpritePixels, kPoseCount>& frames,
                                                        std::uint32_t colour) {
    std::array<SpritePixels, kPoseCount> result = frames;
    for (std::size_t pose = 0; pose < frames.size(); ++pose) {
        const SpritePixels& frame = frames[pose];
        for (int r = 0; r < kSpriteSize; ++r) {
            for (int c = 0; c < kSpriteSize; ++c) {
                if (frame[static_cast<std::size_t>(r * kSpriteSize + c)] != 0) {
                    continue;
                }
                for (int dr = -1; dr <= 1; ++dr) {
                    for (int dc = -1; dc <= 1; ++dc) {
                        const int nr = r + dr;
                        const int nc = c + dc;
                        if (nr >= 0 && nr < kSpriteSize && nc >= 0 && nc < kSpriteSize &&
                            frame[static_cast<std::size_t>(nr * kSpriteSize + nc)] != 0) {
                            result[pose][static_cast<std::size_t>(r * kSpriteSize + c)] = colour;
                        }
                    }
                }
            }
        }
    }
    return result;
}

constexpr std::array<SpritePixels, kPoseCount> runnerFrames = framesOf(runnerPalette);
constexpr std::array<SpritePixels, kPoseCount> henchmanFrames = outlined(framesOf(henchmanPalette), kHenchmanRim);

// A crystal: a cut gem, crown above and pavilion below, centred in its cell. Legend: . transparent,
// K outline, W glare, L light facet, C face, D facet in shadow.
constexpr int kCrystalWidth = 17;
constexpr int kCrystalHeight = 15;
// clang-format off
constexpr std::array<std::string_view, kCrystalHeight> crystalMap = {
    ".....KKKKKKK.....",
    "....KWWLLLCCK....",
    "...KWLLLCCCCDK...",
    "..KWLLLCCCCCDDK..",
    ".KLLLLCCCCCCCDDK.",
    "KKKKKKKKKKKKKKKKK",
    "KLLLLCCCCCCCDDDDK",
    ".KLLLCCCCCCCDDDK.",
    "..KLLCCCCCCCDDK..",
    "...KLCCCCCCCDK...",
    "....KLCCCCCDK....",
    ".....KLCCCDK.....",
    "......KLCDK......",
    ".......KCK.......",
    "........K........",
};
// clang-format on

constexpr std::uint32_t crystalColour(char c) {
    switch (c) {
    case 'K':
        return 0x0A0A0A;
    case 'W':
        return 0xFFFFFF;
    case 'L':
        return 0xB4FFFF;
    case 'C':
        return 0x30E8FF;
    case 'D':
        return 0x0890B8;
    default:
        return 0;
    }
}

static_assert(
    [] {
        for (const std::string_view row : crystalMap) {
            if (row.size() != static_cast<std::size_t>(kCrystalWidth)) {
                return false;
            }
            for (const char c : row) {
                if (c != '.' && crystalColour(c) == 0) {
                    return false;
                }
            }
        }
        return true;
    }(),
    "the crystal's map is 15 rows of 17 characters from its legend");

// The brick pattern of drawBrickTile, one cell of 21x20 pixels.
struct BrickCell {
    std::uint32_t pixels[20][21];
};
const BrickCell& brickCell() {
    static const BrickCell cell = [] {
        BrickCell built{};
        drawBrickTile(&built.pixels[0][0], static_cast<std::int32_t>(sizeof built.pixels[0]));
        return built;
    }();
    return cell;
}

}  // namespace

const SpritePixels& figureFrame(Figure figure, Pose pose) {
    if (figure == Figure::runner && pose == Pose::stand) {
        return RunnerSprite;
    }
    const auto& frames = figure == Figure::runner ? runnerFrames : henchmanFrames;
    return frames[static_cast<std::size_t>(pose)];
}

void drawFigure(std::uint32_t* pixels, std::int32_t pitch, int left, int bottom, const SpritePixels& frame,
                bool mirrored) {
    for (int r = 0; r < kSpriteSize; ++r) {
        std::uint32_t* row = pixelAt(pixels, pitch, left, bottom - r);
        for (int c = 0; c < kSpriteSize; ++c) {
            const int source = mirrored ? kSpriteSize - 1 - c : c;
            const std::uint32_t pixel = frame[static_cast<std::size_t>(r * kSpriteSize + source)];
            if (pixel != 0) {
                row[c] = pixel;
            }
        }
    }
}

void drawCrystal(std::uint32_t* cell, std::int32_t pitch, int j, int i) {
    constexpr int left = (kCellWidth - kCrystalWidth) / 2;
    constexpr int top = (kCellHeight - kCrystalHeight) / 2;
    for (int r = 0; r < kCrystalHeight; ++r) {
        std::uint32_t* row = pixelAt(cell, pitch, left, top + r);
        const std::string_view line = crystalMap[static_cast<std::size_t>(r)];
        for (int c = 0; c < kCrystalWidth; ++c) {
            const std::uint32_t colour = crystalColour(line[static_cast<std::size_t>(c)]);
            if (colour != 0) {
                row[c] = colour;
            }
        }
    }
    // A glint on the crown, one eighth of each second or so, at another moment in each cell.
    const auto phase =
        (coreState().frameClock >> 19) + 3 * static_cast<std::uint32_t>(j) + 5 * static_cast<std::uint32_t>(i);
    if ((phase & 7) == 0) {
        constexpr int glintX = left + 5;
        constexpr int glintY = top + 2;
        for (int d = -2; d <= 2; ++d) {
            pixelAt(cell, pitch, glintX + d, glintY)[0] = 0xFFFFFF;
            pixelAt(cell, pitch, glintX, glintY + d)[0] = 0xFFFFFF;
        }
    }
}

void drawHoleBricks(std::uint32_t* cell, std::int32_t pitch, int firstBrickRow, int lastBrickRow) {
    const BrickCell& bricks = brickCell();
    for (int r = firstBrickRow; r <= lastBrickRow; ++r) {
        std::uint32_t* row = pixelAt(cell, pitch, 0, r);
        for (int c = 0; c < 21; ++c) {
            row[c] = bricks.pixels[r][c];
        }
    }
}
