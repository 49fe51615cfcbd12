// The runner's move graph over the level as built, and the henchmen's distance to the runner.
#include "distance_map.h"

#include <functional>
#include <queue>
#include <utility>

namespace levelsolve {

namespace {

using play::Ground;

Ground groundOf(const play::LevelLayout& layout, int column, int row) {
    return layout.ground[static_cast<std::size_t>(play::cellIndex(column, row))];
}

bool solidOf(const play::LevelLayout& layout, int column, int row) {
    if (!play::insideGrid(column, row)) {
        return true;
    }
    const Ground ground = groundOf(layout, column, row);
    return ground == Ground::block || ground == Ground::brick;
}

bool supportedOf(const play::LevelLayout& layout, int column, int row) {
    if (row == play::kRows - 1) {
        return true;
    }
    const Ground here = groundOf(layout, column, row);
    if (here == Ground::ladder || here == Ground::bar) {
        return true;
    }
    return solidOf(layout, column, row + 1) || groundOf(layout, column, row + 1) == Ground::ladder;
}

}  // namespace

MoveGraph::MoveGraph(const play::LevelLayout& layout, bool allowDig) {
    const auto add = [this](int from, int column, int row, int cost) {
        incoming_[static_cast<std::size_t>(play::cellIndex(column, row))].push_back(Edge{from, cost});
    };
    for (int row = 0; row < play::kRows; ++row) {
        for (int column = 0; column < play::kColumns; ++column) {
            const int from = play::cellIndex(column, row);
            const Ground here = groundOf(layout, column, row);
            if (here == Ground::block) {
                continue;
            }
            // A brick cell is only ever entered as a dug hole, and left as an open cell.
            if (!supportedOf(layout, column, row)) {
                add(from, column, row + 1, 1);
                continue;
            }
            for (const int side : {-1, 1}) {
                if (!solidOf(layout, column + side, row)) {
                    add(from, column + side, row, 1);
                }
            }
            if (here == Ground::ladder && !solidOf(layout, column, row - 1)) {
                add(from, column, row - 1, 1);
            }
            if (!solidOf(layout, column, row + 1) && (here == Ground::ladder || here == Ground::bar ||
                                                      groundOf(layout, column, row + 1) == Ground::ladder)) {
                add(from, column, row + 1, 1);
            }
            if (!allowDig || here != Ground::empty || row + 1 >= play::kRows) {
                continue;
            }
            for (const int side : {-1, 1}) {
                if (!solidOf(layout, column + side, row) && play::insideGrid(column + side, row + 1) &&
                    groundOf(layout, column + side, row + 1) == Ground::brick) {
                    add(from, column + side, row + 1, 4);
                }
            }
        }
    }
}

std::array<int, play::kCells> MoveGraph::distancesTo(const std::vector<int>& targets) const {
    std::array<int, play::kCells> distance;
    distance.fill(kUnreachable);
    using Entry = std::pair<int, int>;  // distance, cell
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    for (const int target : targets) {
        distance[static_cast<std::size_t>(target)] = 0;
        queue.push(Entry{0, target});
    }
    while (!queue.empty()) {
        const auto [reached, cell] = queue.top();
        queue.pop();
        if (reached > distance[static_cast<std::size_t>(cell)]) {
            continue;
        }
        for (const Edge& edge : incoming_[static_cast<std::size_t>(cell)]) {
            const int through = reached + edge.cost;
            if (through < distance[static_cast<std::size_t>(edge.to)]) {
                distance[static_cast<std::size_t>(edge.to)] = through;
                queue.push(Entry{through, edge.to});
            }
        }
    }
    return distance;
}

int nearestHenchmanSteps(const play::LevelLayout& layout) {
    if (layout.henchmanStarts.empty() || layout.runnerStart.column < 0) {
        return -1;
    }
    // The moves a henchman plans with: the level as built, the runner's cell open.
    const int target = play::cellIndex(layout.runnerStart.column, layout.runnerStart.row);
    const auto solid = [&](int column, int row) {
        return solidOf(layout, column, row) &&
               !(play::insideGrid(column, row) && play::cellIndex(column, row) == target);
    };
    const auto supported = [&](int column, int row) {
        if (row == play::kRows - 1) {
            return true;
        }
        const Ground here = groundOf(layout, column, row);
        return here == Ground::ladder || here == Ground::bar || solid(column, row + 1) ||
               groundOf(layout, column, row + 1) == Ground::ladder;
    };
    std::array<int, play::kCells> steps;
    steps.fill(-1);
    std::queue<int> queue;
    for (const play::CellPosition start : layout.henchmanStarts) {
        const int index = play::cellIndex(start.column, start.row);
        if (steps[static_cast<std::size_t>(index)] < 0) {
            steps[static_cast<std::size_t>(index)] = 0;
            queue.push(index);
        }
    }
    while (!queue.empty()) {
        const int index = queue.front();
        queue.pop();
        if (index == target) {
            return steps[static_cast<std::size_t>(index)];
        }
        const int column = index % play::kColumns;
        const int row = index / play::kColumns;
        std::vector<play::CellPosition> next;
        if (!supported(column, row)) {
            next.push_back({column, row + 1});
        } else {
            if (!solid(column - 1, row)) {
                next.push_back({column - 1, row});
            }
            if (!solid(column + 1, row)) {
                next.push_back({column + 1, row});
            }
            if (groundOf(layout, column, row) == Ground::ladder && !solid(column, row - 1)) {
                next.push_back({column, row - 1});
            }
            if (!solid(column, row + 1)) {
                next.push_back({column, row + 1});
            }
        }
        for (const play::CellPosition cell : next) {
            const int nextIndex = play::cellIndex(cell.column, cell.row);
            if (steps[static_cast<std::size_t>(nextIndex)] < 0) {
                steps[static_cast<std::size_t>(nextIndex)] = steps[static_cast<std::size_t>(index)] + 1;
                queue.push(nextIndex);
            }
        }
    }
    return -1;
}

}  // namespace levelsolve
