// The layout the full game plays for a level record.
#include "core/built_in_levels.h"
#include "screens/played_layout.h"

#include <algorithm>
#include <iterator>

play::LevelLayout playedLayout(const LevelData& level, int number) {
    play::LevelLayout layout = play::layoutFromLevel(level);
    const LevelData& builtInLevelOne = builtInLevels[0];
    if (number == 1 && std::equal(std::begin(level.bytes), std::end(level.bytes), std::begin(builtInLevelOne.bytes))) {
        for (const play::CellPosition cell : kLevelOneOpenings) {
            layout.ground[static_cast<std::size_t>(play::cellIndex(cell.column, cell.row))] = play::Ground::empty;
        }
    }
    return layout;
}
