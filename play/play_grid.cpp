// The playing field of one level, from a level record's codes or from a text map.
#include "play/play_grid.h"

#include <algorithm>

namespace play {

namespace {

// The stored code of a map character, or -1.
int codeOfCharacter(char c) {
    switch (c) {
    case '.':
        return cellCode::open;
    case '=':
        return cellCode::block;
    case '#':
        return cellCode::brick;
    case '-':
        return cellCode::bar;
    case '?':
        return cellCode::henchmanStart;
    case 'S':
        return cellCode::runnerStart;
    case 'o':
        return cellCode::sparkle;
    case 'H':
        return cellCode::ladder;
    default:
        return -1;
    }
}

}  // namespace

LevelLayout layoutFromCodes(const std::array<std::uint8_t, kCells>& codes) {
    LevelLayout layout;
    for (int i = 0; i < kCells; ++i) {
        const CellPosition cell{i % kColumns, i / kColumns};
        Ground ground = Ground::empty;
        switch (codes[static_cast<std::size_t>(i)]) {
        case cellCode::block:
            ground = Ground::block;
            break;
        case cellCode::brick:
            ground = Ground::brick;
            break;
        case cellCode::bar:
            ground = Ground::bar;
            break;
        case cellCode::ladder:
            ground = Ground::ladder;
            break;
        case cellCode::sparkle:
            layout.crystal[static_cast<std::size_t>(i)] = true;
            break;
        case cellCode::henchmanStart:
            layout.henchmanStarts.push_back(cell);
            break;
        case cellCode::runnerStart:
            if (layout.runnerStart.column < 0) {
                layout.runnerStart = cell;
            }
            break;
        default:
            break;
        }
        layout.ground[static_cast<std::size_t>(i)] = ground;
    }
    return layout;
}

LevelLayout layoutFromLevel(const LevelData& level) {
    std::array<std::uint8_t, kCells> codes{};
    for (int i = 0; i < kCells; ++i) {
        codes[static_cast<std::size_t>(i)] = levelCell(level, i);
    }
    return layoutFromCodes(codes);
}

LayoutParse layoutFromText(std::string_view text) {
    LayoutParse result;
    std::array<std::uint8_t, kCells> codes{};
    std::size_t position = 0;
    for (int row = 0; row < kRows; ++row) {
        result.line = row + 1;
        if (position >= text.size()) {
            result.reason = "the map ends after " + std::to_string(row) + " of 20 rows";
            return result;
        }
        std::size_t end = text.find('\n', position);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(position, end - position);
        position = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.size() != static_cast<std::size_t>(kColumns)) {
            result.reason = "a row must hold 30 cells, not " + std::to_string(line.size());
            return result;
        }
        for (int column = 0; column < kColumns; ++column) {
            const int code = codeOfCharacter(line[static_cast<std::size_t>(column)]);
            if (code < 0) {
                result.reason = std::string("'") + line[static_cast<std::size_t>(column)] + "' at column " +
                                std::to_string(column) + " is no cell character";
                return result;
            }
            codes[static_cast<std::size_t>(cellIndex(column, row))] = static_cast<std::uint8_t>(code);
        }
    }
    if (text.substr(std::min(position, text.size())).find_first_not_of("\r\n") != std::string_view::npos) {
        result.line = kRows + 1;
        result.reason = "a map has 20 rows, nothing after them";
        return result;
    }
    result.layout = layoutFromCodes(codes);
    result.ok = true;
    result.line = 0;
    return result;
}

}  // namespace play
