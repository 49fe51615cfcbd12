// The built-in levels, packed from the level text when this file is compiled: a fault in the text
// stops the build with its line and kind in the name of LevelTextCheck.
#include "screens/level_data.h"

#include "screens/level_text.h"

namespace {

// screens/data/levels.txt as bytes, written by the build's configure step.
constexpr char levelText[] = {
#include "screens/levels_text.inc"
    0,
};

constexpr LevelTextResult packedLevels = packLevelText(std::string_view(levelText, sizeof levelText - 1));

template <int levelsTxtLine, LevelTextProblem problem>
struct LevelTextCheck {
    static_assert(problem == LevelTextProblem::none,
                  "screens/data/levels.txt is faulty at the line and in the way this LevelTextCheck names");
    static constexpr bool passed = true;
};
static_assert(LevelTextCheck<packedLevels.line, packedLevels.problem>::passed);

}  // namespace

constinit const std::array<LevelData, kLevelCount> builtInLevels = packedLevels.levels;
