// The built-in levels, packed from the level text when this file is compiled: a fault in the text
// stops the build with "screens/data/levels.txt:LINE: ... MESSAGE" at the faulty line.
#include "core/built_in_levels.h"

#include "core/level_text.h"

namespace {

// screens/data/levels.txt as bytes, written by core/embed_level_text.cmake.
constexpr char levelText[] = {
#include "core/levels_text.inc"
    0,
};

constexpr LevelTextResult packedLevels = packLevelText(std::string_view(levelText, sizeof levelText - 1));

// False when the text has the fault of the given code at the given line.
constexpr bool levelTextFine(int line, int problem) {
    return packedLevels.line != line || static_cast<int>(packedLevels.problem) != problem;
}

// For each line of the text and each fault: static_assert(levelTextFine(LINE, FAULT), MESSAGE),
// placed at that line of the text.
#include "core/levels_text_checks.inc"

static_assert(levelTextFaultKinds == static_cast<int>(LevelTextProblem::textTooLong),
              "core/embed_level_text.cmake did not find every fault of level_text.h");
// A fault on no line of the text (the checks above cover lines 1 to levelTextLastLine).
static_assert(packedLevels.problem == LevelTextProblem::none ||
                  (packedLevels.line >= 1 && packedLevels.line <= levelTextLastLine),
              "screens/data/levels.txt is faulty");

}  // namespace

constinit const std::array<LevelData, kLevelCount> builtInLevels = packedLevels.levels;
