// The one-line text of a frame's play state.
#include "play/state_line.h"

namespace play {

namespace {

void appendCell(std::string& text, CellPosition cell) {
    text += std::to_string(cell.column);
    text += ',';
    text += std::to_string(cell.row);
}

}  // namespace

std::string formatStateLine(std::uint32_t frame, std::string_view screen, const PlayState& state) {
    std::string text = std::to_string(frame);
    text += " screen=";
    text += screen;
    text += " level=" + std::to_string(state.level);
    text += " score=" + std::to_string(state.score);
    text += " lives=" + std::to_string(state.lives);
    text += " runner=";
    appendCell(text, centreCell(state.runner));
    text += ',';
    text += modeName(state.runner.mode);
    text += " crystals=" + std::to_string(state.crystalsLeft);
    text += " henchmen=";
    if (state.henchmen.empty()) {
        text += '-';
    }
    for (std::size_t i = 0; i < state.henchmen.size(); ++i) {
        if (i > 0) {
            text += ';';
        }
        appendCell(text, centreCell(state.henchmen[i].actor));
        text += ',';
        text += modeName(state.henchmen[i].actor.mode);
    }
    text += " holes=";
    if (state.holes.empty()) {
        text += '-';
    }
    for (std::size_t i = 0; i < state.holes.size(); ++i) {
        if (i > 0) {
            text += ';';
        }
        appendCell(text, CellPosition{state.holes[i].column, state.holes[i].row});
    }
    return text;
}

}  // namespace play
