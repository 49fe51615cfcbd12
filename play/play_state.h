// The rules of the played game: one PlayState record (field, runner, henchmen, holes, timers,
// score, lives, level, phase), advanced each frame by the frame clock's delta and the keys held.
#pragma once

#include <cstdint>
#include <vector>

#include "play/play_grid.h"

namespace play {

// Time is counted in frame-clock units: 65536 per 1/60 s.
inline constexpr std::uint32_t kClockPerSecond = 60u * 65536u;

inline constexpr std::uint32_t kHoleOpeningTime = kClockPerSecond * 3 / 10;  // 0.3 s, the runner waits
inline constexpr std::uint32_t kHoleOpenTime = kClockPerSecond * 5;          // 5 s
inline constexpr std::uint32_t kHoleClosingTime = kClockPerSecond / 2;       // 0.5 s
inline constexpr std::uint32_t kTrappedTime = kClockPerSecond * 2;           // 2 s in a hole
inline constexpr std::uint32_t kDeathTime = kClockPerSecond;                 // 1 s, mode dead
inline constexpr std::uint32_t kLevelCompleteTime = kClockPerSecond * 2;     // 2 s of "LEVEL COMPLETE"

inline constexpr std::uint32_t kStartLives = 10;
inline constexpr int kLastLevel = 25;

inline constexpr std::uint32_t kCrystalPoints = 250;
inline constexpr std::uint32_t kLevelPoints = 1000;
inline constexpr std::uint32_t kTrapPoints = 75;
inline constexpr std::uint32_t kBuryPoints = 250;

// Positions are fixed point: one cell is kCellUnits on either axis. A speed of v cells per
// second moves 2v units per clock unit, so every speed here is exact at every refresh rate.
inline constexpr std::int64_t kCellUnits = 120 * 65536;
inline constexpr int kCellWidth = 21;   // pixels
inline constexpr int kCellHeight = 20;  // pixels
// Where the grid's top-left pixel lies in the frame.
inline constexpr int kGridLeft = 5;
inline constexpr int kGridTop = 40;
inline constexpr int kSpriteSize = 18;  // drawn left- and bottom-aligned in its cell box

// Speeds in units per clock unit (twice the cells per second).
inline constexpr std::int64_t kWalkSpeed = 10;     // 5 cells/s
inline constexpr std::int64_t kClimbSpeed = 8;     // 4 cells/s, ladders and hand over hand
inline constexpr std::int64_t kFallSpeed = 16;     // 8 cells/s, runner and henchmen alike
inline constexpr std::int64_t kHenchmanSpeed = 7;  // 3.5 cells/s, walking, climbing, hanging

enum class Mode : std::uint8_t { stand, walk, climb, hang, fall, dig, dead, trapped };
enum class Facing : std::uint8_t { right, left };
enum class Step : std::uint8_t { none, left, right, up, down };

// The cell one step away from `cell` (the cell itself for Step::none).
inline constexpr CellPosition neighbour(CellPosition cell, Step step) {
    switch (step) {
    case Step::left:
        return CellPosition{cell.column - 1, cell.row};
    case Step::right:
        return CellPosition{cell.column + 1, cell.row};
    case Step::up:
        return CellPosition{cell.column, cell.row - 1};
    case Step::down:
        return CellPosition{cell.column, cell.row + 1};
    case Step::none:
        break;
    }
    return cell;
}

// A figure on the field. It is always in cell (column, row) or on its way from there to the
// neighbouring cell in the direction `step`, `progress` units of kCellUnits along.
struct Actor {
    int column = 0;
    int row = 0;
    Step step = Step::none;
    std::int64_t progress = 0;
    std::int64_t speed = 0;
    Mode mode = Mode::stand;
    Facing facing = Facing::right;
    std::uint32_t travelled = 0;  // units moved, modulo four cells, for the animation frame
    std::uint32_t timer = 0;      // clock units spent digging (runner) or trapped (henchman)
};

// The cell the actor is moving into: its own cell while it has no step.
inline constexpr CellPosition destination(const Actor& actor) {
    return neighbour(CellPosition{actor.column, actor.row}, actor.step);
}

struct Henchman {
    Actor actor;
    CellPosition start;
    int escapedHole = -1;  // cell index of the hole it climbed out of, until it steps aside
};

enum class HolePhase : std::uint8_t { opening, open, closing };

// A dug brick. It can be entered while open or closing; it is brick again when it has closed.
struct Hole {
    int column = 0;
    int row = 0;
    HolePhase phase = HolePhase::opening;
    std::uint32_t elapsed = 0;  // clock units spent in this phase
};

enum class Phase : std::uint8_t {
    waiting,  // the level as it began: nothing moves until the first play key
    playing,
    dying,          // the runner shows dead for kDeathTime; nothing else moves
    levelComplete,  // "LEVEL COMPLETE" for kLevelCompleteTime; nothing moves
    gameOver,       // no lives left; the state holds
    victory,        // level 25 completed; the state holds
};

// What happened during one advance.
enum class Outcome : std::uint8_t {
    none,
    levelComplete,  // the level-complete hold ended: start level + 1 with startLevel()
    runnerDied,     // the death ended; a life is gone and the level has started again by itself
    gameOver,       // the death ended with no lives left
    victory,        // the level-complete hold of level 25 ended
};

// What happened during one advance, as bits of PlayState::events: the moments the full game marks
// with a sound effect.
namespace event {
inline constexpr std::uint8_t crystal = 1;    // a crystal taken
inline constexpr std::uint8_t dig = 2;        // a hole begun
inline constexpr std::uint8_t trap = 4;       // a henchman fell into a hole
inline constexpr std::uint8_t bury = 8;       // a closing hole buried a henchman
inline constexpr std::uint8_t caught = 16;    // the runner died: caught, buried or given up
inline constexpr std::uint8_t complete = 32;  // the level is complete (the last one too)
inline constexpr std::uint8_t gameOver = 64;  // the death of the last life ended
}  // namespace event

// The keys held this frame. dig is Ctrl (either); with left or right it digs instead of walking.
// giveUp is the give-up key newly pressed this frame: the runner dies, for one life.
struct PlayInput {
    bool left = false;
    bool right = false;
    bool up = false;
    bool down = false;
    bool dig = false;
    bool giveUp = false;
};

// True when the keys start a waiting level: any of the play keys (not the give-up key).
inline bool startsPlay(const PlayInput& input) {
    return input.left || input.right || input.up || input.down || input.dig;
}

struct PlayState {
    LevelLayout layout;  // the level as it began, for a restart
    std::array<Ground, kCells> ground{};
    std::array<bool, kCells> crystal{};
    int crystalsLeft = 0;
    bool wayOutOpen = false;  // the last crystal is taken: row 0 completes the level
    Actor runner;
    std::vector<Henchman> henchmen;
    std::vector<Hole> holes;
    Phase phase = Phase::waiting;
    std::uint32_t phaseTime = 0;  // clock units spent in a dying or level-complete phase
    std::uint32_t score = 0;
    std::uint32_t lives = kStartLives;
    int level = 1;
    std::uint8_t events = 0;  // event bits of the last advancePlay (none before the first)
};

// A new game on the given level: score 0, kStartLives lives.
void startGame(PlayState& state, const LevelLayout& layout, int level);

// The given level as it begins, keeping score and lives (the next level after levelComplete).
// It waits for the first play key.
void startLevel(PlayState& state, const LevelLayout& layout, int level);

// The current level again as it began (crystals, henchmen and runner back, holes gone), waiting
// for the first play key.
void restartLevel(PlayState& state);

// One frame: delta is the frame clock's increment of this frame. A waiting level starts on the
// first frame whose keys start play, and that frame's keys then act as usual. Sets events to
// what happened in this frame.
Outcome advancePlay(PlayState& state, std::uint32_t delta, const PlayInput& input);

// The cell that holds the centre of the actor's sprite.
CellPosition centreCell(const Actor& actor);

// The top-left pixel of the actor's 21x20 cell box in the frame; the 18x18 sprite covers its
// columns 0-17 and rows 2-19.
struct PixelPosition {
    int x = 0;
    int y = 0;
};
PixelPosition cellBoxPixel(const Actor& actor);

// The walk/climb/hang/fall animation frame, 0..3: four frames per cell moved.
int animationFrame(const Actor& actor);

// How long a hole stays in the phase, in clock units.
std::uint32_t holePhaseLength(HolePhase phase);

// How far a hole has come in its phase, 0 (just began) to 255 (about to end).
int holeProgress(const Hole& hole);

// The hole in a cell, or null.
const Hole* holeAt(const PlayState& state, int column, int row);

// The ground of a cell inside the field (a hole's cell is still brick).
inline Ground groundAt(const PlayState& state, int column, int row) {
    return state.ground[static_cast<std::size_t>(cellIndex(column, row))];
}

// True for a cell a figure cannot enter: block, brick (unless an open or closing hole) or off
// the field.
bool isSolidCell(const PlayState& state, int column, int row);

// The mode's name in the state line: stand, walk, climb, hang, fall, dig, dead, trapped.
const char* modeName(Mode mode);

}  // namespace play
