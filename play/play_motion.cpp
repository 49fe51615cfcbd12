// How the runner, the henchmen and the holes move through time. A figure is always in a cell or
// on its way to a neighbouring one; it decides its next step when it arrives, with the time left
// over, so that every refresh rate gives the same path.
#include "play/play_motion.h"

#include <optional>

#include "play/path_search.h"

namespace play {

namespace {

// The longest slice of time handled in one piece: one frame at 60 Hz.
constexpr std::uint32_t kSlice = 65536;

Step opposite(Step step) {
    switch (step) {
    case Step::left:
        return Step::right;
    case Step::right:
        return Step::left;
    case Step::up:
        return Step::down;
    case Step::down:
        return Step::up;
    case Step::none:
        break;
    }
    return Step::none;
}

// The mode of a figure at rest in a cell.
Mode restMode(bool supported, Ground here) {
    if (!supported) {
        return Mode::fall;
    }
    if (here == Ground::ladder) {
        return Mode::climb;
    }
    if (here == Ground::bar) {
        return Mode::hang;
    }
    return Mode::stand;
}

void startStep(Actor& actor, Step step, std::int64_t speed, Mode mode) {
    actor.step = step;
    actor.progress = 0;
    actor.speed = speed;
    actor.mode = mode;
    if (step == Step::left) {
        actor.facing = Facing::left;
    } else if (step == Step::right) {
        actor.facing = Facing::right;
    }
}

// Moves along the current step for up to `time`; gives the time left when the figure arrived.
std::uint32_t moveAlong(Actor& actor, std::uint32_t time) {
    const std::int64_t remaining = kCellUnits - actor.progress;
    const std::int64_t needed = (remaining + actor.speed - 1) / actor.speed;
    constexpr std::int64_t kFourCells = 4 * kCellUnits;
    if (static_cast<std::int64_t>(time) < needed) {
        const std::int64_t moved = static_cast<std::int64_t>(time) * actor.speed;
        actor.progress += moved;
        actor.travelled = static_cast<std::uint32_t>((actor.travelled + moved) % kFourCells);
        return 0;
    }
    const CellPosition next = destination(actor);
    actor.column = next.column;
    actor.row = next.row;
    actor.step = Step::none;
    actor.progress = 0;
    actor.travelled = static_cast<std::uint32_t>((actor.travelled + remaining) % kFourCells);
    return time - static_cast<std::uint32_t>(needed);
}

// ---- The runner ----

void killRunner(PlayState& state) {
    state.phase = Phase::dying;
    state.phaseTime = 0;
    state.runner.mode = Mode::dead;
    state.events |= event::caught;
}

void takeWhatTheRunnerTouches(PlayState& state) {
    const CellPosition centre = centreCell(state.runner);
    const auto index = static_cast<std::size_t>(cellIndex(centre.column, centre.row));
    if (state.crystal[index]) {
        state.crystal[index] = false;
        state.score += kCrystalPoints;
        state.events |= event::crystal;
        --state.crystalsLeft;
        if (state.crystalsLeft == 0) {
            state.wayOutOpen = true;
        }
    }
    if (state.wayOutOpen && centre.row == 0) {
        state.score += kLevelPoints;
        ++state.lives;
        state.phase = Phase::levelComplete;
        state.phaseTime = 0;
        state.events |= event::complete;
    }
}

void catchIfMet(PlayState& state) {
    if (state.phase != Phase::playing) {
        return;
    }
    const CellPosition runner = centreCell(state.runner);
    for (const Henchman& henchman : state.henchmen) {
        if (centreCell(henchman.actor) == runner) {
            killRunner(state);
            return;
        }
    }
}

// The hole the runner digs on that side (-1 left, 1 right), or null when he may not dig there:
// the brick diagonally below, when he stands on ground (not on a ladder or bar) and the cell
// beside on that side is free.
std::optional<Hole> digTarget(const PlayState& state, int side) {
    const int column = state.runner.column + side;
    const int row = state.runner.row;
    if (groundAt(state, state.runner.column, row) != Ground::empty) {
        return std::nullopt;
    }
    if (isSolidCell(state, column, row) || henchmanIn(state, column, row, -1)) {
        return std::nullopt;
    }
    if (insideGrid(column, row + 1) && groundAt(state, column, row + 1) == Ground::brick &&
        holeAt(state, column, row + 1) == nullptr) {
        return Hole{column, row + 1, HolePhase::opening, 0};
    }
    return std::nullopt;
}

// The runner at rest in its cell chooses what to do; false when it stays where it is.
bool decideRunner(PlayState& state, const PlayInput& input) {
    Actor& runner = state.runner;
    const int column = runner.column;
    const int row = runner.row;
    const Ground here = groundAt(state, column, row);
    const bool supported = runnerSupported(state, column, row);
    if (!supported) {
        startStep(runner, Step::down, kFallSpeed, Mode::fall);
        return true;
    }
    const int side = input.left == input.right ? 0 : (input.left ? -1 : 1);
    if (input.dig && side != 0) {
        runner.facing = side < 0 ? Facing::left : Facing::right;
        const std::optional<Hole> hole = digTarget(state, side);
        if (!hole) {
            runner.mode = restMode(true, here);
            return false;
        }
        state.holes.push_back(*hole);
        state.events |= event::dig;
        runner.mode = Mode::dig;
        runner.timer = 0;
        return true;
    }
    if (input.up && here == Ground::ladder && !isSolidCell(state, column, row - 1)) {
        startStep(runner, Step::up, kClimbSpeed, Mode::climb);
        return true;
    }
    if (input.down && !isSolidCell(state, column, row + 1)) {
        const Ground below = groundAt(state, column, row + 1);
        if (here == Ground::ladder || below == Ground::ladder) {
            startStep(runner, Step::down, kClimbSpeed, Mode::climb);
            return true;
        }
        if (here == Ground::bar) {
            startStep(runner, Step::down, kFallSpeed, Mode::fall);
            return true;
        }
    }
    if (side != 0 && !isSolidCell(state, column + side, row)) {
        const bool toBar = groundAt(state, column + side, row) == Ground::bar;
        startStep(runner, side < 0 ? Step::left : Step::right, toBar ? kClimbSpeed : kWalkSpeed,
                  toBar ? Mode::hang : Mode::walk);
        return true;
    }
    runner.mode = restMode(true, here);
    return false;
}

// Turns a walk or climb around when the opposite key is held without the one it goes by.
void reverseIfAsked(Actor& runner, const PlayInput& input) {
    bool reverse = false;
    switch (runner.step) {
    case Step::left:
        reverse = input.right && !input.left && !input.dig;
        break;
    case Step::right:
        reverse = input.left && !input.right && !input.dig;
        break;
    case Step::up:
        reverse = input.down && !input.up;
        break;
    case Step::down:
        reverse = runner.mode == Mode::climb && input.up && !input.down;
        break;
    case Step::none:
        break;
    }
    if (!reverse) {
        return;
    }
    const CellPosition next = destination(runner);
    const std::int64_t progress = kCellUnits - runner.progress;
    runner.column = next.column;
    runner.row = next.row;
    startStep(runner, opposite(runner.step), runner.speed, runner.mode);
    runner.progress = progress;
}

void advanceRunner(PlayState& state, std::uint32_t time, const PlayInput& input) {
    Actor& runner = state.runner;
    // A figure that arrives just as the slice ends decides in the next one, with that frame's
    // keys; until then it shows the mode it arrived with.
    while (time > 0 && state.phase == Phase::playing) {
        if (runner.mode == Mode::dig) {
            const std::uint32_t needed = kHoleOpeningTime - runner.timer;
            if (time < needed) {
                runner.timer += time;
                return;
            }
            time -= needed;
            runner.timer = 0;
            runner.mode = Mode::stand;
            continue;
        }
        if (runner.step != Step::none) {
            reverseIfAsked(runner, input);
            time = moveAlong(runner, time);
            takeWhatTheRunnerTouches(state);
            catchIfMet(state);
            continue;
        }
        if (!decideRunner(state, input)) {
            return;
        }
        if (runner.mode == Mode::dig) {
            // The holes have had this slice already: the new one opens with the rest of it, as
            // the runner digs with it.
            state.holes.back().elapsed = time;
        }
    }
}

// ---- The henchmen ----

// A henchman at rest chooses its step; false when it stays.
bool decideHenchman(PlayState& state, int self) {
    Henchman& henchman = state.henchmen[static_cast<std::size_t>(self)];
    Actor& actor = henchman.actor;
    const int column = actor.column;
    const int row = actor.row;
    const Ground here = groundAt(state, column, row);
    if (!henchmanSupported(state, column, row, henchman.escapedHole, self)) {
        startStep(actor, Step::down, kFallSpeed, Mode::fall);
        return true;
    }
    const Step step = firstStepToward(state, CellPosition{column, row}, centreCell(state.runner), henchman.escapedHole);
    Actor probe = actor;
    probe.step = step;
    const CellPosition next = destination(probe);
    if (step == Step::none || henchmanIn(state, next.column, next.row, self)) {
        actor.mode = restMode(true, here);
        return false;
    }
    const Ground target = groundAt(state, next.column, next.row);
    switch (step) {
    case Step::left:
    case Step::right:
        startStep(actor, step, kHenchmanSpeed, target == Ground::bar ? Mode::hang : Mode::walk);
        break;
    case Step::up:
        startStep(actor, step, kHenchmanSpeed, Mode::climb);
        break;
    case Step::down:
        if (here == Ground::ladder || target == Ground::ladder) {
            startStep(actor, step, kHenchmanSpeed, Mode::climb);
        } else {
            startStep(actor, step, kFallSpeed, Mode::fall);
        }
        break;
    case Step::none:
        break;
    }
    return true;
}

// What happens when a henchman arrives in a cell.
void henchmanArrived(PlayState& state, Henchman& henchman) {
    Actor& actor = henchman.actor;
    const int index = cellIndex(actor.column, actor.row);
    if (henchman.escapedHole >= 0 && index != henchman.escapedHole - kColumns) {
        henchman.escapedHole = -1;
    }
    if (holeAt(state, actor.column, actor.row) != nullptr) {
        actor.mode = Mode::trapped;
        actor.timer = 0;
        state.score += kTrapPoints;
        state.events |= event::trap;
    }
}

void advanceHenchman(PlayState& state, int self, std::uint32_t time) {
    Henchman& henchman = state.henchmen[static_cast<std::size_t>(self)];
    Actor& actor = henchman.actor;
    while (time > 0 && state.phase == Phase::playing) {
        if (actor.step != Step::none) {
            time = moveAlong(actor, time);
            if (actor.step == Step::none) {
                henchmanArrived(state, henchman);
            }
            catchIfMet(state);
            continue;
        }
        if (actor.mode == Mode::trapped) {
            const std::uint32_t needed = kTrappedTime - actor.timer;
            if (time < needed) {
                actor.timer += time;
                return;
            }
            time -= needed;
            actor.timer = kTrappedTime;
            // Climbs out upward when the cell above is free.
            if (isSolidCell(state, actor.column, actor.row - 1) ||
                henchmanIn(state, actor.column, actor.row - 1, self)) {
                return;
            }
            henchman.escapedHole = cellIndex(actor.column, actor.row);
            startStep(actor, Step::up, kHenchmanSpeed, Mode::climb);
            actor.timer = 0;
            continue;
        }
        if (!decideHenchman(state, self)) {
            return;
        }
    }
}

// A henchman buried by a closing hole comes back on the top row above its start (or the first
// free cell below that).
void bury(PlayState& state, int self) {
    Henchman& henchman = state.henchmen[static_cast<std::size_t>(self)];
    Actor& actor = henchman.actor;
    state.score += kBuryPoints;
    state.events |= event::bury;
    int row = 0;
    while (row < kRows &&
           (isSolidCell(state, henchman.start.column, row) || henchmanIn(state, henchman.start.column, row, self))) {
        ++row;
    }
    actor = Actor{};
    if (row < kRows) {
        actor.column = henchman.start.column;
        actor.row = row;
    } else {
        actor.column = henchman.start.column;
        actor.row = henchman.start.row;
    }
    henchman.escapedHole = -1;
    actor.mode =
        restMode(henchmanSupported(state, actor.column, actor.row, -1, self), groundAt(state, actor.column, actor.row));
}

// A hole has closed: a figure whose centre is in it is buried (the runner dies); a figure on its
// way into it goes back.
void holeClosed(PlayState& state, CellPosition cell) {
    const auto turnBack = [cell](Actor& actor) {
        if (actor.step != Step::none && destination(actor) == cell) {
            actor.step = Step::none;
            actor.progress = 0;
        }
    };
    if (state.phase == Phase::playing && centreCell(state.runner) == cell) {
        killRunner(state);
    } else {
        turnBack(state.runner);
    }
    for (std::size_t i = 0; i < state.henchmen.size(); ++i) {
        Actor& actor = state.henchmen[i].actor;
        if (centreCell(actor) == cell) {
            bury(state, static_cast<int>(i));
        } else {
            turnBack(actor);
        }
    }
}

void advanceHoles(PlayState& state, std::uint32_t time) {
    for (std::size_t i = 0; i < state.holes.size();) {
        Hole& hole = state.holes[i];
        hole.elapsed += time;
        bool closed = false;
        for (;;) {
            const std::uint32_t length = holePhaseLength(hole.phase);
            if (hole.elapsed < length) {
                break;
            }
            hole.elapsed -= length;
            if (hole.phase == HolePhase::closing) {
                closed = true;
                break;
            }
            hole.phase = hole.phase == HolePhase::opening ? HolePhase::open : HolePhase::closing;
        }
        if (closed) {
            const CellPosition cell{hole.column, hole.row};
            state.holes.erase(state.holes.begin() + static_cast<std::ptrdiff_t>(i));
            holeClosed(state, cell);
        } else {
            ++i;
        }
    }
}

Outcome advanceSlice(PlayState& state, std::uint32_t time, const PlayInput& input) {
    switch (state.phase) {
    case Phase::waiting:
        if (!startsPlay(input)) {
            return Outcome::none;
        }
        state.phase = Phase::playing;
        break;
    case Phase::playing:
        break;
    case Phase::dying:
        state.phaseTime += time;
        if (state.phaseTime >= kDeathTime) {
            if (state.lives > 0) {
                --state.lives;
            }
            if (state.lives == 0) {
                state.phase = Phase::gameOver;
                state.events |= event::gameOver;
                return Outcome::gameOver;
            }
            restartLevel(state);
            return Outcome::runnerDied;
        }
        return Outcome::none;
    case Phase::levelComplete:
        if (state.phaseTime >= kLevelCompleteTime) {
            return Outcome::none;  // waiting for the next level
        }
        state.phaseTime += time;
        if (state.phaseTime >= kLevelCompleteTime) {
            if (state.level >= kLastLevel) {
                state.phase = Phase::victory;
                return Outcome::victory;
            }
            return Outcome::levelComplete;
        }
        return Outcome::none;
    case Phase::gameOver:
    case Phase::victory:
        return Outcome::none;
    }
    advanceHoles(state, time);
    advanceRunner(state, time, input);
    for (std::size_t i = 0; i < state.henchmen.size() && state.phase == Phase::playing; ++i) {
        advanceHenchman(state, static_cast<int>(i), time);
    }
    catchIfMet(state);
    return Outcome::none;
}

}  // namespace

bool runnerSupported(const PlayState& state, int column, int row) {
    return henchmanSupported(state, column, row, -1, -1);
}

void settleModes(PlayState& state) {
    Actor& runner = state.runner;
    runner.mode =
        restMode(runnerSupported(state, runner.column, runner.row), groundAt(state, runner.column, runner.row));
    for (std::size_t i = 0; i < state.henchmen.size(); ++i) {
        Actor& actor = state.henchmen[i].actor;
        actor.mode = restMode(henchmanSupported(state, actor.column, actor.row, -1, static_cast<int>(i)),
                              groundAt(state, actor.column, actor.row));
    }
}

Outcome advancePlay(PlayState& state, std::uint32_t delta, const PlayInput& input) {
    state.events = 0;
    if (input.giveUp && (state.phase == Phase::waiting || state.phase == Phase::playing)) {
        killRunner(state);
    }
    Outcome outcome = Outcome::none;
    while (delta > 0 && outcome == Outcome::none) {
        const std::uint32_t slice = delta < kSlice ? delta : kSlice;
        delta -= slice;
        outcome = advanceSlice(state, slice, input);
    }
    return outcome;
}

// Starting and restarting levels (declared in play_state.h beside advancePlay): the figures
// settle as they stand.
namespace {

Actor actorAt(CellPosition cell) {
    Actor actor;
    actor.column = cell.column;
    actor.row = cell.row;
    return actor;
}

}  // namespace

void restartLevel(PlayState& state) {
    state.ground = state.layout.ground;
    state.crystal = state.layout.crystal;
    state.crystalsLeft = 0;
    for (const bool crystal : state.crystal) {
        state.crystalsLeft += crystal ? 1 : 0;
    }
    state.wayOutOpen = state.crystalsLeft == 0;
    const CellPosition start = state.layout.runnerStart.column >= 0 ? state.layout.runnerStart : CellPosition{0, 0};
    state.runner = actorAt(start);
    state.henchmen.clear();
    for (const CellPosition cell : state.layout.henchmanStarts) {
        Henchman henchman;
        henchman.actor = actorAt(cell);
        henchman.start = cell;
        state.henchmen.push_back(henchman);
    }
    state.holes.clear();
    state.phase = Phase::waiting;
    state.phaseTime = 0;
    settleModes(state);
}

void startLevel(PlayState& state, const LevelLayout& layout, int level) {
    state.layout = layout;
    state.level = level;
    restartLevel(state);
}

void startGame(PlayState& state, const LevelLayout& layout, int level) {
    state.score = 0;
    state.lives = kStartLives;
    startLevel(state, layout, level);
}

}  // namespace play
