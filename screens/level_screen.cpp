// The level screen layer: decoding a level into tile kinds, drawing the frame, the panel, the grid
// and the runner, and stepping to the next level on a key.
#include "screens/level_screen.h"

#include "core/built_in_levels.h"
#include "core/event_log.h"
#include "core/game_build.h"
#include "core/key_state.h"
#include "core/layers.h"
#include "screens/game_progress.h"
#include "screens/runner_sprite.h"
#include "screens/screen_change.h"
#include "screens/text_drawing.h"
#include "screens/tile_renderers.h"

namespace {

constexpr int kGridLeft = 5;
constexpr int kGridTop = 40;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

void fillRows(std::uint32_t* pixels, std::int32_t pitch, int top, int bottom, std::uint32_t colour) {
    for (int y = top; y <= bottom; ++y) {
        std::uint32_t* row = pixelAt(pixels, pitch, 0, y);
        for (int x = 0; x < 640; ++x) {
            row[x] = colour;
        }
    }
}

}  // namespace

void drawLevelFrame(std::uint32_t* pixels, std::int32_t pitch) {
    fillRows(pixels, pitch, 0, 34, 0);
    fillRows(pixels, pitch, 445, 479, 0);
    fillRows(pixels, pitch, 35, 39, kWhite);
    fillRows(pixels, pitch, 440, 444, kWhite);
    for (int y = 40; y <= 439; ++y) {
        std::uint32_t* row = pixelAt(pixels, pitch, 0, y);
        for (int x = 0; x < 5; ++x) {
            row[x] = kWhite;
            row[635 + x] = kWhite;
        }
    }
}

void drawLevelCell(std::uint32_t* p, std::int32_t pitch, int j, int i, std::uint8_t kind) {
    switch (kind) {
    case tileKind::open:
        drawTileBase(p, pitch, j, i);
        break;
    case tileKind::block:
        drawBlockTile(p, pitch, j, i);
        break;
    case tileKind::brick:
        drawBrickTile(p, pitch);
        break;
    case tileKind::sparkle:
        drawTileBase(p, pitch, j, i);
        drawSparkle(p, pitch, j, i);
        break;
    case tileKind::ladder:
        drawTileBase(p, pitch, j, i);
        drawLadder(p, pitch);
        break;
    case tileKind::flow:
        drawTileBase(p, pitch, j, i);
        drawFlowOverlay(p, pitch, i);
        break;
    case tileKind::bar:
        drawTileBase(p, pitch, j, i);
        drawFlowOverlay(p, pitch, i);
        drawBarTop(p, pitch);
        break;
    case tileKind::sparkleInFlow:
        drawTileBase(p, pitch, j, i);
        drawFlowOverlay(p, pitch, i);
        drawSparkle(p, pitch, j, i);
        break;
    default:
        break;
    }
}

namespace {

// Cell by cell while a table the cells read is still to be built (the first flow and sparkle cells
// build them as they are drawn); otherwise scan line by scan line, the same pixels.
void drawGrid(std::uint32_t* pixels, std::int32_t pitch) {
    if (tileTablesReadyFor(screensState().TileMap.kinds)) {
        drawTileGrid(pixelAt(pixels, pitch, kGridLeft, kGridTop), pitch, screensState().TileMap.kinds);
        return;
    }
    for (int i = 0; i < kLevelRows; ++i) {
        for (int j = 0; j < kLevelColumns; ++j) {
            drawLevelCell(pixelAt(pixels, pitch, kGridLeft + kCellWidth * j, kGridTop + kCellHeight * i), pitch, j, i,
                          screensState().TileMap.kinds[kLevelColumns * i + j]);
        }
    }
}

// The sprite left- and bottom-aligned in the start cell; while Space is held in the standard
// build, its transparent pixels show white so that the whole box is seen.
void drawRunner(std::uint32_t* pixels, std::int32_t pitch, bool early) {
    if (screensState().startColumn < 0) {
        return;
    }
    const SpritePixels& sprite = early ? EarlyRunnerSprite : RunnerSprite;
    const bool boxShown = !early && keyDown(key::space);
    const int left = kGridLeft + kCellWidth * screensState().startColumn;
    const int bottom = kGridTop + kCellHeight * screensState().startRow + kCellHeight - 1;
    for (int r = 0; r < kSpriteSize; ++r) {
        std::uint32_t* row = pixelAt(pixels, pitch, left, bottom - r);
        for (int c = 0; c < kSpriteSize; ++c) {
            const std::uint32_t pixel = sprite[static_cast<std::size_t>(r * kSpriteSize + c)];
            if (pixel != 0) {
                row[c] = pixel;
            } else if (boxShown) {
                row[c] = kWhite;
            }
        }
    }
}

}  // namespace

void drawLevelPanel(std::uint32_t* pixels, std::int32_t pitch, std::uint32_t shownScore, std::uint32_t shownLives,
                    std::uint32_t shownLevel) {
    char scoreLine[] = "GAME SCORE:*****";
    writeDigitField(scoreLine, 15, shownScore);
    drawText(pixelAt(pixels, pitch, 64, 3), pitch, scoreLine, kWhite);
    char livesLine[] = "LIVES:***  LEVEL:**";
    writeDigitField(livesLine, 18, shownLevel);
    writeDigitField(livesLine, 8, shownLives);
    drawText(pixelAt(pixels, pitch, 16, 447), pitch, livesLine, kWhite);
}

void writeDigitField(char* text, int lastPosition, std::uint32_t value) {
    int position = lastPosition;
    do {
        text[position] = static_cast<char>('0' + value % 10);
        value /= 10;
        --position;
    } while (text[position] != ':');
}

void decodeLevel(const LevelData& level) {
    screensState().startColumn = -1;
    screensState().startRow = -1;
    screensState().decodedLevel = &level;
    for (int i = 0; i < kLevelCells; ++i) {
        const std::uint8_t code = levelCell(level, i);
        // The cell above; for the top row, the guard row in front of the kinds.
        const std::uint8_t above =
            i >= kLevelColumns ? screensState().TileMap.kinds[i - kLevelColumns] : screensState().TileMap.guard[i];
        const std::uint8_t inherited = above & flowBit;
        std::uint8_t kind = 0;
        switch (code) {
        case cellCode::open:
        case cellCode::henchmanStart:
            kind = inherited;
            break;
        case cellCode::runnerStart:
            kind = inherited;
            if (screensState().startColumn == -1) {
                screensState().startColumn = i % kLevelColumns;
                screensState().startRow = i / kLevelColumns;
                // The level screen's own line; the full game's play layer decodes its levels too, silently.
                if (coreState().gameBuild != GameBuild::full) {
                    logPrintf("x=%u, y=%u \r\n", static_cast<unsigned>(screensState().startColumn),
                              static_cast<unsigned>(screensState().startRow));
                }
            }
            break;
        case cellCode::sparkle:
            kind = tileKind::sparkle | inherited;
            break;
        case cellCode::bar:
            kind = tileKind::bar;
            break;
        default:  // block, brick, ladder
            kind = code;
            break;
        }
        screensState().TileMap.kinds[i] = kind;
    }
}

void levelLayer(std::uint32_t* pixels, std::int32_t pitch) {
    // Past the last level (or before the first) there is no record to show.
    if (screensState().levelNumber - 1 >= static_cast<std::uint32_t>(kLevelCount)) {
        enterMenu();
        return;
    }
    const bool early = coreState().gameBuild == GameBuild::early;

    drawLevelFrame(pixels, pitch);
    drawLevelPanel(pixels, pitch, screensState().score, screensState().lives, screensState().levelNumber);
    const LevelData& level = builtInLevels[screensState().levelNumber - 1];
    if (screensState().decodedLevel != &level) {
        decodeLevel(level);
    }
    drawGrid(pixels, pitch);
    drawRunner(pixels, pitch, early);

    if (keyDown(key::escape) || screensState().levelNumber > static_cast<std::uint32_t>(kLevelCount)) {
        enterMenu();
    }
    // Holding Space pauses the stepping and leaves every latch alone.
    if (!early && keyDown(key::space)) {
        return;
    }
    for (int code = 0; code < 256; ++code) {
        if (keyHit(static_cast<std::uint8_t>(code))) {
            ++screensState().levelNumber;
            return;
        }
    }
}
