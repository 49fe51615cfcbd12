// Reads a level text file from disk through the game's own reader.
#include "level_file.h"

#include <filesystem>
#include <fstream>
#include <system_error>

std::string describeLevelTextFault(const std::string& fileName, const LevelTextResult& result) {
    if (result.problem == LevelTextProblem::none) {
        return {};
    }
    const std::string where = result.line > 0 ? fileName + ":" + std::to_string(result.line) : fileName;
    return where + ": " + describe(result.problem);
}

LevelFile readLevelFile(const std::string& path) {
    LevelFile file;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        file.error = path + ": cannot be read";
        return file;
    }
    if (!std::filesystem::is_regular_file(path, error)) {
        file.error = path + ": not a regular file";
        return file;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        file.error = path + ": cannot be read";
        return file;
    }
    std::string text(kLevelTextLimit + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad() || (!in && !in.eof())) {
        file.error = path + ": cannot be read";
        return file;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    file.packed = packLevelText(text);
    file.error = describeLevelTextFault(path, file.packed);
    return file;
}

std::string levelCellCharacters(const LevelData& level) {
    std::string cells(kLevelCells, '.');
    for (int i = 0; i < kLevelCells; ++i) {
        cells[static_cast<std::size_t>(i)] = kCellCharacters[levelCell(level, i)];
    }
    return cells;
}
