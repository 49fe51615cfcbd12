// The full game's level layer: the rules advanced once per frame, the frame, panel, grid, holes and
// figures drawn from the PlayState, pause, and the way out of a game to the records or the menu.
#include "screens/play_screen.h"

#include <algorithm>

#include "core/key_state.h"
#include "core/layers.h"
#include "core/music_request.h"
#include "play/state_line.h"
#include "screens/demo_play.h"
#include "screens/game_progress.h"
#include "screens/level_screen.h"
#include "screens/menu_box.h"
#include "screens/play_sounds.h"
#include "screens/play_sprites.h"
#include "screens/played_layout.h"
#include "screens/played_levels.h"
#include "screens/records_screens.h"
#include "screens/records_storage.h"
#include "screens/runner_sprite.h"
#include "screens/screen_change.h"
#include "screens/story_screen.h"
#include "screens/text_drawing.h"
#include "screens/tile_renderers.h"
#include "screens/tunnel_layer.h"

namespace {

// The rules place the figures on the grid the tiles are drawn on.
static_assert(play::kCellWidth == kCellWidth && play::kCellHeight == kCellHeight && play::kSpriteSize == kSpriteSize);

constexpr std::uint32_t kBannerColour = 0x00FFFF80;

// GAME OVER shows this long (or until a key) before the records entry or the menu.
constexpr std::uint32_t kGameOverTime = play::kClockPerSecond * 2;

const LevelData& levelRecord(int level) {
    return playedLevel(level);
}

play::PlayInput heldKeys() {
    play::PlayInput input;
    input.left = keyDown(key::left) || keyDown(key::keypad4);
    input.right = keyDown(key::right) || keyDown(key::keypad6);
    input.up = keyDown(key::up) || keyDown(key::keypad8);
    input.down = keyDown(key::down) || keyDown(key::keypad2);
    input.dig = keyDown(key::leftControl) || keyDown(key::rightControl);
    input.giveUp = keyHit(key::letterG);
    return input;
}

// The hole's bricks over the base: while opening they vanish from the top row down, while closing
// they grow back from the bottom row up.
void drawHole(std::uint32_t* cell, std::int32_t pitch, const play::Hole& hole) {
    const int rows = play::holeProgress(hole) * kCellHeight / 256;
    switch (hole.phase) {
    case play::HolePhase::opening:
        drawHoleBricks(cell, pitch, rows, kCellHeight - 1);
        break;
    case play::HolePhase::closing:
        drawHoleBricks(cell, pitch, kCellHeight - 1 - rows, kCellHeight - 1);
        break;
    case play::HolePhase::open:
        break;
    }
}

// The kind a cell shows in play: a brick the played layout opens (level 1's pocket) shows as open
// ground, in the flow if the cell above is; a collected crystal leaves an open cell, in the flow
// if the crystal was; a crystal still there is a gem over its cell's ground (drawn apart, not the
// level screen's sparkle), and a hole shows the open ground under its bricks.
std::uint8_t shownKind(const play::PlayState& state, const play::Hole* hole, int j, int i) {
    if (hole != nullptr) {
        return tileKind::open;
    }
    const int index = kLevelColumns * i + j;
    std::uint8_t kind = screensState().TileMap.kinds[index];
    if (kind == tileKind::brick && state.layout.ground[static_cast<std::size_t>(index)] != play::Ground::brick) {
        kind = i > 0 ? screensState().TileMap.kinds[index - kLevelColumns] & flowBit : tileKind::open;
    }
    if ((kind & ~flowBit) == tileKind::sparkle) {
        kind &= flowBit;
    }
    return kind;
}

// What goes over a cell's ground: a hole's bricks or a crystal. Both stay inside the cell.
void drawCellOverlay(std::uint32_t* cell, std::int32_t pitch, const play::PlayState& state, const play::Hole* hole,
                     int j, int i) {
    const int index = kLevelColumns * i + j;
    if (hole != nullptr) {
        drawHole(cell, pitch, *hole);
    } else if ((screensState().TileMap.kinds[index] & ~flowBit) == tileKind::sparkle &&
               state.crystal[static_cast<std::size_t>(index)]) {
        drawCrystal(cell, pitch, j, i);
    }
}

// The cells' ground scan line by scan line where the tables it reads are built, then the holes
// and crystals over it; else cell by cell, each with what goes over it.
void drawGrid(std::uint32_t* pixels, std::int32_t pitch, const play::PlayState& state) {
    // Each cell's hole, as play::holeAt finds it: the first in the list.
    const play::Hole* holes[kLevelCells] = {};
    for (const play::Hole& hole : state.holes) {
        if (hole.column >= 0 && hole.column < kLevelColumns && hole.row >= 0 && hole.row < kLevelRows) {
            const play::Hole*& slot = holes[kLevelColumns * hole.row + hole.column];
            slot = slot == nullptr ? &hole : slot;
        }
    }
    std::uint8_t kinds[kLevelCells];
    for (int i = 0; i < kLevelRows; ++i) {
        for (int j = 0; j < kLevelColumns; ++j) {
            kinds[kLevelColumns * i + j] = shownKind(state, holes[kLevelColumns * i + j], j, i);
        }
    }
    const bool lineByLine = tileTablesReadyFor(kinds);
    if (lineByLine) {
        drawTileGrid(pixelAt(pixels, pitch, play::kGridLeft, play::kGridTop), pitch, kinds);
    }
    for (int i = 0; i < kLevelRows; ++i) {
        for (int j = 0; j < kLevelColumns; ++j) {
            std::uint32_t* cell =
                pixelAt(pixels, pitch, play::kGridLeft + kCellWidth * j, play::kGridTop + kCellHeight * i);
            if (!lineByLine) {
                drawLevelCell(cell, pitch, j, i, kinds[kLevelColumns * i + j]);
            }
            drawCellOverlay(cell, pitch, state, holes[kLevelColumns * i + j], j, i);
        }
    }
}

void drawActor(std::uint32_t* pixels, std::int32_t pitch, const play::Actor& actor, Figure figure) {
    const int frame = play::animationFrame(actor);
    const bool alternate = (frame & 2) != 0;
    bool mirrored = actor.facing == play::Facing::left;
    Pose pose = Pose::stand;
    switch (actor.mode) {
    case play::Mode::stand:
        pose = Pose::stand;
        break;
    case play::Mode::walk:
        pose = alternate ? Pose::walk1 : Pose::walk0;
        break;
    case play::Mode::climb:
        pose = Pose::climb;
        mirrored = alternate;
        break;
    case play::Mode::hang:
        pose = Pose::hang;
        mirrored = alternate;
        break;
    case play::Mode::fall:
        pose = Pose::fall;
        break;
    case play::Mode::dig:
        pose = Pose::dig;
        break;
    case play::Mode::dead:
        pose = Pose::dead;
        break;
    case play::Mode::trapped:
        pose = Pose::climb;
        mirrored = (coreState().frameClock >> 20 & 1) != 0;
        break;
    }
    const play::PixelPosition box = play::cellBoxPixel(actor);
    drawFigure(pixels, pitch, box.x, box.y + kCellHeight - 1, figureFrame(figure, pose), mirrored);
}

// The waiting level's prompt: in the middle of the grid, or higher up where the runner would be
// hidden behind it.
void drawWaitingPrompt(std::uint32_t* pixels, std::int32_t pitch) {
    const int runnerTop = play::cellBoxPixel(screensState().playState.runner).y;
    const bool hidesRunner = runnerTop + kCellHeight > 220 && runnerTop < 260;
    drawBanner(pixels, pitch, "PRESS AN ARROW KEY", hidesRunner ? 100 : 220);
}

// The panel shows the played game's score, lives and level.
void showPlayedNumbers() {
    screensState().score = screensState().playState.score;
    screensState().lives = screensState().playState.lives;
    screensState().levelNumber = static_cast<std::uint32_t>(screensState().playState.level);
}

// Keys held now (an arrow, Ctrl) are no new presses for what follows; the number keys stay for
// the frame loop's songs.
void markHeldKeysSeen() {
    for (int code = 0; code < 256; ++code) {
        if (code < key::digit1 || code > key::digit0) {
            keyHit(static_cast<std::uint8_t>(code));
        }
    }
}

// True when a key other than the number keys is newly pressed.
bool anyKeyHit() {
    bool pressed = false;
    for (int code = 0; code < 256; ++code) {
        if ((code < key::digit1 || code > key::digit0) && keyHit(static_cast<std::uint8_t>(code))) {
            pressed = true;
        }
    }
    return pressed;
}

// The game is over: by Escape, the last life, or the way out of the last level.
void finishGame(bool victory) {
    markHeldKeysSeen();
    offerRecord(play::Record{screensState().playState.score, screensState().playState.level, {'A', 'A', 'A'}});
    if (victory) {
        enterVictory();
    } else if (recordOffered()) {
        enterRecordEntry();
    } else {
        enterMenu();
    }
}

}  // namespace

void drawBanner(std::uint32_t* pixels, std::int32_t pitch, const char* text, int top) {
    const int width = 32 * static_cast<int>(std::char_traits<char>::length(text));
    const int left = 320 - width / 2;
    for (int y = top; y < top + 40; ++y) {
        std::uint32_t* row = pixelAt(pixels, pitch, left - 16, y);
        for (int x = 0; x < width + 32; ++x) {
            row[x] = (row[x] >> 2) & 0x3F3F3F;
        }
    }
    drawText(pixelAt(pixels, pitch, left, top + 5), pitch, text, kBannerColour);
}

void drawPlayedLevel(std::uint32_t* pixels, std::int32_t pitch, const play::PlayState& state) {
    const LevelData& level = levelRecord(state.level);
    if (screensState().decodedLevel != &level) {
        decodeLevel(level);
    }
    drawLevelFrame(pixels, pitch);
    drawLevelPanel(pixels, pitch, std::min<std::uint32_t>(state.score, 99999),
                   std::min<std::uint32_t>(state.lives, 999), static_cast<std::uint32_t>(state.level));
    drawGrid(pixels, pitch, state);
    for (const play::Henchman& henchman : state.henchmen) {
        drawActor(pixels, pitch, henchman.actor, Figure::henchman);
    }
    drawActor(pixels, pitch, state.runner, Figure::runner);
}

void startPlayedGame(std::uint32_t level) {
    const int first = static_cast<int>(std::clamp<std::uint32_t>(level, 1, play::kLastLevel));
    play::startGame(screensState().playState, playedLayout(levelRecord(first), first), first);
    screensState().paused = false;
    screensState().gameOverShown = 0;
    screensState().lastClock = coreState().frameClock;
    showPlayedNumbers();
    recordTable();  // a damaged records file is noticed (and logged) as the game begins
    requestSong(9);
    coreState().LayerList[0] = playLayer;
    coreState().LayerList[1] = nullptr;
    screensState().currentScreen = Screen::level;
}

void playLayer(std::uint32_t* pixels, std::int32_t pitch) {
    const std::uint32_t delta = coreState().frameClock - screensState().lastClock;
    screensState().lastClock = coreState().frameClock;
    play::Outcome outcome = play::Outcome::none;
    if (screensState().gameOverShown > 0) {
        screensState().gameOverShown += delta;
    } else {
        if (keyHit(key::space)) {
            screensState().paused = !screensState().paused;
        }
        if (!screensState().paused) {
            outcome = play::advancePlay(screensState().playState, delta, heldKeys());
            requestPlayEffects(screensState().playState.events);
            if (outcome == play::Outcome::levelComplete) {
                const int next = screensState().playState.level + 1;
                play::startLevel(screensState().playState, playedLayout(levelRecord(next), next), next);
            } else if (outcome == play::Outcome::gameOver) {
                markHeldKeysSeen();
                screensState().gameOverShown = 1;
            }
        }
    }
    showPlayedNumbers();

    drawPlayedLevel(pixels, pitch, screensState().playState);
    if (screensState().gameOverShown > 0) {
        drawBanner(pixels, pitch, "GAME OVER");
    } else if (screensState().playState.phase == play::Phase::levelComplete) {
        drawBanner(pixels, pitch, "LEVEL COMPLETE");
    } else if (screensState().paused) {
        drawBanner(pixels, pitch, "PAUSED");
    } else if (screensState().playState.phase == play::Phase::waiting) {
        drawWaitingPrompt(pixels, pitch);
    }

    if (screensState().gameOverShown > 0) {
        // Shown for its time, or until a key is newly pressed (the number keys are the songs').
        if (anyKeyHit() || screensState().gameOverShown > kGameOverTime) {
            finishGame(false);
        }
    } else if (keyHit(key::escape)) {
        finishGame(false);
    } else if (outcome == play::Outcome::victory) {
        finishGame(true);
    }
}

std::string playStateLine(std::uint32_t frame) {
    // The demo's frames show the demo's own game.
    const ScreensState& screens = screensState();
    const play::PlayState& shown = screens.currentScreen == Screen::demo ? demoPlayState() : screens.playState;
    return play::formatStateLine(frame, screenName(screens.currentScreen), shown);
}
