// The level search. A node is a moment when the runner is at rest in a cell; its children hold
// one move's keys until he is at rest again (a step, a dig, a short or long wait), simulated frame
// by frame. Nodes are taken best first by frames played plus the weighted estimate of the frames
// still needed; near-equal nodes (same cells, modes, crystals and holes) are merged.
#include "search.h"

#include <algorithm>
#include <bitset>
#include <unordered_map>
#include <unordered_set>

#include "distance_map.h"
#include "play/play_motion.h"

namespace levelsolve {

namespace {

enum class Move : std::uint8_t { waitShort, waitLong, left, right, up, down, digLeft, digRight };
constexpr Move kMoves[] = {Move::left,    Move::right,    Move::up,        Move::down,
                           Move::digLeft, Move::digRight, Move::waitShort, Move::waitLong};

constexpr std::uint32_t kShortWait = 6;
constexpr std::uint32_t kLongWait = 24;
constexpr std::int64_t kFramesPerStep = 12;  // one cell at walking speed
constexpr std::size_t kOpenLimit = 200000;

play::PlayInput inputOf(Move move) {
    play::PlayInput input;
    input.left = move == Move::left || move == Move::digLeft;
    input.right = move == Move::right || move == Move::digRight;
    input.up = move == Move::up;
    input.down = move == Move::down;
    input.dig = move == Move::digLeft || move == Move::digRight;
    return input;
}

// The part of a PlayState that play changes (the layout and ground stay as the level began).
struct Snapshot {
    std::bitset<play::kCells> crystal;
    int crystalsLeft = 0;
    bool wayOutOpen = false;
    play::Actor runner;
    std::vector<play::Henchman> henchmen;
    std::vector<play::Hole> holes;
    play::Phase phase = play::Phase::waiting;
    std::uint32_t phaseTime = 0;
    std::uint32_t score = 0;
    std::uint32_t lives = 0;
    // The search's own.
    std::uint32_t frame = 0;  // the last frame played
    std::size_t waypoint = 0;
    RunFigures figures;
    int node = 0;
};

void save(const play::PlayState& state, Snapshot& snapshot) {
    for (int i = 0; i < play::kCells; ++i) {
        snapshot.crystal[static_cast<std::size_t>(i)] = state.crystal[static_cast<std::size_t>(i)];
    }
    snapshot.crystalsLeft = state.crystalsLeft;
    snapshot.wayOutOpen = state.wayOutOpen;
    snapshot.runner = state.runner;
    snapshot.henchmen = state.henchmen;
    snapshot.holes = state.holes;
    snapshot.phase = state.phase;
    snapshot.phaseTime = state.phaseTime;
    snapshot.score = state.score;
    snapshot.lives = state.lives;
}

void restore(const Snapshot& snapshot, play::PlayState& state) {
    for (int i = 0; i < play::kCells; ++i) {
        state.crystal[static_cast<std::size_t>(i)] = snapshot.crystal[static_cast<std::size_t>(i)];
    }
    state.crystalsLeft = snapshot.crystalsLeft;
    state.wayOutOpen = snapshot.wayOutOpen;
    state.runner = snapshot.runner;
    state.henchmen = snapshot.henchmen;
    state.holes = snapshot.holes;
    state.phase = snapshot.phase;
    state.phaseTime = snapshot.phaseTime;
    state.score = snapshot.score;
    state.lives = snapshot.lives;
}

// How a node was reached: from `parent`, `input` held for `held` frames from `firstFrame`, then
// nothing for the rest of its `frames`.
struct NodeRecord {
    int parent = -1;
    std::uint32_t firstFrame = 0;
    play::PlayInput input;
    std::uint16_t held = 0;
    std::uint16_t frames = 0;
};

struct OpenEntry {
    std::int64_t priority = 0;
    std::uint64_t sequence = 0;
    std::size_t slot = 0;
};

// Lowest priority first; among equals the earlier one.
bool later(const OpenEntry& a, const OpenEntry& b) {
    return a.priority != b.priority ? a.priority > b.priority : a.sequence > b.sequence;
}

std::uint64_t mix(std::uint64_t hash, std::uint64_t value) {
    hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    return hash * 0xBF58476D1CE4E5B9ull;
}

// Where the runner is and what he has taken, without the henchmen and holes: the search keeps only
// a few nodes for each such place, so that the henchmen's many positions do not swamp it.
std::uint64_t placeKey(const play::PlayState& state, std::size_t waypoint) {
    std::uint64_t hash = 1099511628211ull;
    const play::CellPosition runner = play::centreCell(state.runner);
    hash = mix(hash, static_cast<std::uint64_t>(play::cellIndex(runner.column, runner.row)));
    hash = mix(hash, static_cast<std::uint64_t>(state.runner.mode));
    hash = mix(hash, waypoint);
    for (int i = 0; i < play::kCells; ++i) {
        if (state.crystal[static_cast<std::size_t>(i)]) {
            hash = mix(hash, static_cast<std::uint64_t>(i));
        }
    }
    return hash;
}

std::uint64_t stateKey(const play::PlayState& state, std::size_t waypoint) {
    std::uint64_t hash = 1469598103934665603ull;
    const play::CellPosition runner = play::centreCell(state.runner);
    hash = mix(hash, static_cast<std::uint64_t>(play::cellIndex(runner.column, runner.row)));
    hash = mix(hash, static_cast<std::uint64_t>(state.runner.mode));
    hash = mix(hash, waypoint);
    for (int i = 0; i < play::kCells; ++i) {
        if (state.crystal[static_cast<std::size_t>(i)]) {
            hash = mix(hash, static_cast<std::uint64_t>(i));
        }
    }
    for (const play::Henchman& henchman : state.henchmen) {
        const play::CellPosition cell = play::centreCell(henchman.actor);
        hash = mix(hash, static_cast<std::uint64_t>(play::cellIndex(cell.column, cell.row)) << 8 |
                             static_cast<std::uint64_t>(henchman.actor.mode) << 4 |
                             static_cast<std::uint64_t>(henchman.actor.step));
    }
    for (const play::Hole& hole : state.holes) {
        hash = mix(hash, static_cast<std::uint64_t>(play::cellIndex(hole.column, hole.row)) << 8 |
                             static_cast<std::uint64_t>(hole.phase) << 6 | hole.elapsed / (8u * 65536u));
    }
    return hash;
}

class Estimate {
public:
    Estimate(const play::LevelLayout& layout, const SearchOptions& options) {
        const MoveGraph graph(layout, options.allowDig);
        for (int i = 0; i < play::kCells; ++i) {
            if (layout.crystal[static_cast<std::size_t>(i)]) {
                crystalCells_.push_back(i);
                toCrystal_.push_back(graph.distancesTo({i}));
            }
        }
        std::vector<int> top;
        for (int column = 0; column < play::kColumns; ++column) {
            const play::Ground ground = layout.ground[static_cast<std::size_t>(column)];
            if (ground != play::Ground::block && ground != play::Ground::brick) {
                top.push_back(column);
            }
        }
        toTop_ = graph.distancesTo(top);
        lastLeg_ = kUnreachable;
        for (const int cell : crystalCells_) {
            lastLeg_ = std::min(lastLeg_, toTop_[static_cast<std::size_t>(cell)]);
        }
        // A crystal's share: the mean distance to the nearest other crystal.
        int sum = 0;
        int count = 0;
        for (std::size_t a = 0; a < crystalCells_.size(); ++a) {
            int nearest = kUnreachable;
            for (std::size_t b = 0; b < crystalCells_.size(); ++b) {
                if (a != b) {
                    nearest = std::min(nearest, toCrystal_[b][static_cast<std::size_t>(crystalCells_[a])]);
                }
            }
            if (nearest < kUnreachable) {
                sum += nearest;
                ++count;
            }
        }
        perCrystal_ = std::max(4, count > 0 ? sum / count : 8);
        if (lastLeg_ >= kUnreachable) {
            lastLeg_ = perCrystal_;
        }
        for (const play::CellPosition waypoint : options.waypoints) {
            toWaypoint_.push_back(graph.distancesTo({play::cellIndex(waypoint.column, waypoint.row)}));
        }
        // What is left after reaching waypoint i: the legs to the following ones.
        waypointTail_.assign(options.waypoints.size() + 1, 0);
        for (std::size_t i = options.waypoints.size(); i-- > 1;) {
            const play::CellPosition from = options.waypoints[i - 1];
            waypointTail_[i - 1] =
                waypointTail_[i] +
                std::min(kUnreachable,
                         toWaypoint_[i][static_cast<std::size_t>(play::cellIndex(from.column, from.row))]);
        }
    }

    // Steps still to go, estimated.
    std::int64_t steps(const play::PlayState& state, std::size_t waypoint) const {
        const play::CellPosition runner = play::centreCell(state.runner);
        const auto cell = static_cast<std::size_t>(play::cellIndex(runner.column, runner.row));
        if (waypoint < toWaypoint_.size()) {
            return std::int64_t{toWaypoint_[waypoint][cell]} + waypointTail_[waypoint] +
                   std::int64_t{perCrystal_} * state.crystalsLeft + lastLeg_;
        }
        if (state.crystalsLeft == 0) {
            return toTop_[cell];
        }
        int nearest = kUnreachable;
        for (std::size_t i = 0; i < crystalCells_.size(); ++i) {
            if (state.crystal[static_cast<std::size_t>(crystalCells_[i])]) {
                nearest = std::min(nearest, toCrystal_[i][cell]);
            }
        }
        return std::int64_t{nearest} + std::int64_t{perCrystal_} * (state.crystalsLeft - 1) + lastLeg_;
    }

private:
    std::vector<int> crystalCells_;
    std::vector<std::array<int, play::kCells>> toCrystal_;
    std::array<int, play::kCells> toTop_{};
    std::vector<std::array<int, play::kCells>> toWaypoint_;
    std::vector<int> waypointTail_;
    int lastLeg_ = 0;
    int perCrystal_ = 8;
};

int work0CrystalCount(const play::LevelLayout& layout) {
    return static_cast<int>(std::count(layout.crystal.begin(), layout.crystal.end(), true));
}

bool atRest(const play::PlayState& state) {
    return state.runner.step == play::Step::none && state.runner.mode != play::Mode::dig;
}

enum class MoveEnd { rest, won, lost };

std::vector<KeyChange> changesOf(const std::vector<NodeRecord>& nodes, int last) {
    std::vector<int> chain;
    for (int node = last; node > 0; node = nodes[static_cast<std::size_t>(node)].parent) {
        chain.push_back(node);
    }
    std::reverse(chain.begin(), chain.end());
    std::vector<KeyChange> changes;
    play::PlayInput held;
    const auto hold = [&](std::uint32_t frame, const play::PlayInput& input) {
        const bool same = input.left == held.left && input.right == held.right && input.up == held.up &&
                          input.down == held.down && input.dig == held.dig;
        if (!same) {
            changes.push_back(KeyChange{frame, input});
            held = input;
        }
    };
    std::uint32_t end = 0;
    for (const int node : chain) {
        const NodeRecord& record = nodes[static_cast<std::size_t>(node)];
        hold(record.firstFrame, record.input);
        if (record.held < record.frames) {
            hold(record.firstFrame + record.held, play::PlayInput{});
        }
        end = record.firstFrame + record.frames;
    }
    hold(end, play::PlayInput{});
    return changes;
}

}  // namespace

SearchResult searchLevel(const play::LevelLayout& layout, int level, const SearchOptions& options) {
    SearchResult result;
    result.fewestCrystalsLeft = work0CrystalCount(layout);
    const Estimate estimate(layout, options);
    play::PlayState work = startState(layout, level);

    std::vector<NodeRecord> nodes(1);
    std::vector<Snapshot> slots;
    std::vector<std::size_t> freeSlots;
    std::vector<OpenEntry> open;
    std::unordered_set<std::uint64_t> seen;
    std::unordered_map<std::uint64_t, std::uint32_t> visitsOfPlace;
    std::uint64_t sequence = 0;

    const auto push = [&](Snapshot&& snapshot, std::int64_t priority) {
        std::size_t slot = 0;
        if (freeSlots.empty()) {
            slot = slots.size();
            slots.push_back(std::move(snapshot));
        } else {
            slot = freeSlots.back();
            freeSlots.pop_back();
            slots[slot] = std::move(snapshot);
        }
        open.push_back(OpenEntry{priority, sequence++, slot});
        std::push_heap(open.begin(), open.end(), later);
        if (open.size() > kOpenLimit) {
            // Keep the better half.
            std::sort(open.begin(), open.end(), [](const OpenEntry& a, const OpenEntry& b) { return later(b, a); });
            for (std::size_t i = kOpenLimit / 2; i < open.size(); ++i) {
                freeSlots.push_back(open[i].slot);
            }
            result.pruned = true;
            open.resize(kOpenLimit / 2);
            std::make_heap(open.begin(), open.end(), later);
        }
    };

    {
        // Frame 1 advances by nothing; the search decides from frame 2 on.
        Snapshot root;
        playFrame(work, 1, play::PlayInput{}, root.figures);
        save(work, root);
        root.frame = 1;
        seen.insert(stateKey(work, 0));
        push(std::move(root), 0);
    }

    while (!open.empty() && result.nodesExpanded < options.nodeBudget) {
        std::pop_heap(open.begin(), open.end(), later);
        const std::size_t slot = open.back().slot;
        open.pop_back();
        const Snapshot parent = std::move(slots[slot]);
        freeSlots.push_back(slot);
        ++result.nodesExpanded;
        restore(parent, work);
        const bool falling = !play::runnerSupported(work, work.runner.column, work.runner.row);

        for (const Move move : kMoves) {
            const bool wait = move == Move::waitShort || move == Move::waitLong;
            if (falling && move != Move::waitShort) {
                continue;  // he falls whatever is held
            }
            if (!options.allowDig && (move == Move::digLeft || move == Move::digRight)) {
                continue;
            }
            restore(parent, work);
            Snapshot child;
            child.figures = parent.figures;
            child.waypoint = parent.waypoint;
            NodeRecord record;
            record.parent = parent.node;
            record.firstFrame = parent.frame + 1;
            record.input = inputOf(move);
            if (wait && work.phase == play::Phase::waiting) {
                record.input.dig = true;  // Ctrl alone starts the level and does nothing else
            }
            const std::uint32_t waitFrames = falling ? 1 : move == Move::waitShort ? kShortWait : kLongWait;
            const play::CellPosition from{work.runner.column, work.runner.row};
            bool holding = true;
            std::uint32_t frame = parent.frame;
            MoveEnd end = MoveEnd::rest;
            for (;;) {
                ++frame;
                if (frame > options.maxFrames) {
                    end = MoveEnd::lost;
                    break;
                }
                playFrame(work, frame, holding ? record.input : play::PlayInput{}, child.figures);
                ++record.frames;
                if (holding) {
                    ++record.held;
                }
                if (child.waypoint < options.waypoints.size() &&
                    play::centreCell(work.runner) == options.waypoints[child.waypoint]) {
                    ++child.waypoint;
                }
                if (child.figures.died || (!options.allowTrap && child.figures.trapped > 0)) {
                    end = MoveEnd::lost;
                    break;
                }
                if (child.figures.won) {
                    end = child.waypoint == options.waypoints.size() ? MoveEnd::won : MoveEnd::lost;
                    break;
                }
                if (wait) {
                    if (holding && record.held >= 1 && work.phase == play::Phase::playing) {
                        holding = false;
                    }
                    if (record.frames >= waitFrames && atRest(work)) {
                        break;
                    }
                    continue;
                }
                if (record.frames == 1 && atRest(work) &&
                    from == play::CellPosition{work.runner.column, work.runner.row}) {
                    end = MoveEnd::lost;  // the keys did nothing here
                    break;
                }
                if (work.runner.mode == play::Mode::fall) {
                    holding = false;  // a fall lands at rest, whatever was held
                }
                if (atRest(work)) {
                    break;
                }
            }
            if (end == MoveEnd::lost) {
                continue;
            }
            nodes.push_back(record);
            const int node = static_cast<int>(nodes.size() - 1);
            if (end == MoveEnd::won) {
                result.won = true;
                result.changes = changesOf(nodes, node);
                result.figures = child.figures;
                return result;
            }
            if (!seen.insert(stateKey(work, child.waypoint)).second) {
                nodes.pop_back();
                continue;
            }
            if (++visitsOfPlace[placeKey(work, child.waypoint)] > options.nodesPerPlace) {
                result.pruned = true;
                nodes.pop_back();
                continue;
            }
            if (work.crystalsLeft < result.fewestCrystalsLeft) {
                result.fewestCrystalsLeft = work.crystalsLeft;
            }
            save(work, child);
            child.frame = frame;
            child.node = node;
            const std::int64_t priority =
                std::int64_t{frame} + options.estimateWeight * kFramesPerStep * estimate.steps(work, child.waypoint);
            push(std::move(child), priority);
        }
    }
    result.exhausted = open.empty();
    return result;
}

}  // namespace levelsolve
