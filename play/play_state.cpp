// What the drawing side reads from a PlayState.
#include "play/play_state.h"

namespace play {

PixelPosition cellBoxPixel(const Actor& actor) {
    std::int64_t x = static_cast<std::int64_t>(actor.column) * kCellUnits;
    std::int64_t y = static_cast<std::int64_t>(actor.row) * kCellUnits;
    switch (actor.step) {
    case Step::left:
        x -= actor.progress;
        break;
    case Step::right:
        x += actor.progress;
        break;
    case Step::up:
        y -= actor.progress;
        break;
    case Step::down:
        y += actor.progress;
        break;
    case Step::none:
        break;
    }
    // Floor division: positions are never negative.
    return PixelPosition{kGridLeft + static_cast<int>(x * kCellWidth / kCellUnits),
                         kGridTop + static_cast<int>(y * kCellHeight / kCellUnits)};
}

CellPosition centreCell(const Actor& actor) {
    const PixelPosition box = cellBoxPixel(actor);
    // The sprite covers the box's columns 0-17 and rows 2-19: its centre is at (9, 11).
    return CellPosition{(box.x - kGridLeft + kSpriteSize / 2) / kCellWidth,
                        (box.y - kGridTop + 2 + kSpriteSize / 2) / kCellHeight};
}

int animationFrame(const Actor& actor) {
    return static_cast<int>(actor.travelled / static_cast<std::uint32_t>(kCellUnits / 4) % 4);
}

std::uint32_t holePhaseLength(HolePhase phase) {
    switch (phase) {
    case HolePhase::opening:
        return kHoleOpeningTime;
    case HolePhase::closing:
        return kHoleClosingTime;
    case HolePhase::open:
        break;
    }
    return kHoleOpenTime;
}

int holeProgress(const Hole& hole) {
    const std::uint64_t progress = static_cast<std::uint64_t>(hole.elapsed) * 256 / holePhaseLength(hole.phase);
    return progress > 255 ? 255 : static_cast<int>(progress);
}

const Hole* holeAt(const PlayState& state, int column, int row) {
    for (const Hole& hole : state.holes) {
        if (hole.column == column && hole.row == row) {
            return &hole;
        }
    }
    return nullptr;
}

bool isSolidCell(const PlayState& state, int column, int row) {
    if (!insideGrid(column, row)) {
        return true;
    }
    const Ground ground = groundAt(state, column, row);
    if (ground == Ground::block) {
        return true;
    }
    if (ground == Ground::brick) {
        const Hole* hole = holeAt(state, column, row);
        return hole == nullptr || hole->phase == HolePhase::opening;
    }
    return false;
}

const char* modeName(Mode mode) {
    switch (mode) {
    case Mode::stand:
        return "stand";
    case Mode::walk:
        return "walk";
    case Mode::climb:
        return "climb";
    case Mode::hang:
        return "hang";
    case Mode::fall:
        return "fall";
    case Mode::dig:
        return "dig";
    case Mode::dead:
        return "dead";
    case Mode::trapped:
        return "trapped";
    }
    return "stand";
}

}  // namespace play
