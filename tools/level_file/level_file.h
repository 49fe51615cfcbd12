// Reads a level text file from disk through the game's own reader (core/level_text.h), for the
// programs that take a levels file and for the tests: they accept and refuse exactly what the build
// does, with the same messages.
#pragma once

#include <string>

#include "core/level_text.h"

struct LevelFile {
    LevelTextResult packed;
    // Empty when the file was read and packed; otherwise "FILE:LINE: MESSAGE" (or "FILE: MESSAGE"
    // for a fault of the file as a whole: it cannot be read, is not a regular file, is too long).
    std::string error;
};

// The message for a packing result: "FILE:LINE: MESSAGE", "FILE: MESSAGE" without a line, and
// empty when there is no problem.
std::string describeLevelTextFault(const std::string& fileName, const LevelTextResult& result);

// Reads and packs a level text file: the 25 records in packed.levels, or the error. Reads no more
// than one byte past the size limit, and nothing of what is not a regular file (a FIFO, a device).
LevelFile readLevelFile(const std::string& path);

// The character of each cell of a packed level (kCellCharacters), rows top first.
std::string levelCellCharacters(const LevelData& level);
