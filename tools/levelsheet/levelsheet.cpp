// levelsheet: draws the levels of the level text file as one schematic contact sheet PNG, one
// coloured square per cell, each level under its number.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "level_file.h"
#include "tools/media/png_image.h"

namespace {

constexpr int kColumns = kLevelColumns;
constexpr int kRows = kLevelRows;

struct Level {
    int number = 0;
    std::string cells;  // kColumns * kRows characters, rows top first

    char at(int column, int row) const { return cells[static_cast<std::size_t>(row * kColumns + column)]; }
};

class Picture {
public:
    Picture(int width, int height, std::uint32_t fill)
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

    void fillRect(int x, int y, int w, int h, std::uint32_t colour) {
        for (int yy = std::max(y, 0); yy < std::min(y + h, height_); ++yy) {
            for (int xx = std::max(x, 0); xx < std::min(x + w, width_); ++xx) {
                pixels_[static_cast<std::size_t>(yy) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(xx)] = colour;
            }
        }
    }

    bool writePng(const std::string& path, std::string& error) const {
        const media::PixelView view{pixels_.data(), width_, height_, static_cast<std::size_t>(width_) * sizeof(std::uint32_t)};
        return media::writePngFile(path, view, media::PngOptions{}, error);
    }

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
};

constexpr std::uint32_t kOpen = 0x1C1030;
constexpr std::uint32_t kBlock = 0xD8406A;
constexpr std::uint32_t kBrick = 0x9A2C14;
constexpr std::uint32_t kMortar = 0x5A1A0C;
constexpr std::uint32_t kBar = 0xFFE040;
constexpr std::uint32_t kLadder = 0xB0B0B0;
constexpr std::uint32_t kCrystal = 0x40F0FF;
constexpr std::uint32_t kHenchman = 0x40E040;
constexpr std::uint32_t kRunner = 0xFFFFFF;

// Draws one cell of size s at (x, y): a square of its kind's colour, with a mark that tells the
// kinds apart at a glance.
void drawCell(Picture& picture, int x, int y, int s, char cell) {
    picture.fillRect(x, y, s, s, kOpen);
    const int q = std::max(s / 4, 1);
    switch (cell) {
        case '=':
            picture.fillRect(x, y, s, s, kBlock);
            break;
        case '#':
            picture.fillRect(x, y, s, s, kBrick);
            picture.fillRect(x, y, s, 1, kMortar);
            picture.fillRect(x, y + s / 2, s, 1, kMortar);
            picture.fillRect(x, y, 1, s / 2, kMortar);
            picture.fillRect(x + s / 2, y + s / 2, 1, s - s / 2, kMortar);
            break;
        case '-':
            picture.fillRect(x, y, s, q, kBar);
            break;
        case 'H':
            picture.fillRect(x + q / 2, y, q, s, kLadder);
            picture.fillRect(x + s - q - q / 2, y, q, s, kLadder);
            for (int r = 1; r < s; r += q + 1) {
                picture.fillRect(x + q / 2, y + r, s - q, 1, kLadder);
            }
            break;
        case 'o':
            for (int r = 0; r < s / 2; ++r) {
                picture.fillRect(x + s / 2 - r, y + q / 2 + r, 2 * r + 1, 1, kCrystal);
                picture.fillRect(x + s / 2 - r, y + s - 1 - q / 2 - r, 2 * r + 1, 1, kCrystal);
            }
            break;
        case '?':
            picture.fillRect(x + q, y + q, s - 2 * q, s - q, kHenchman);
            break;
        case 'S':
            picture.fillRect(x + q, y + q, s - 2 * q, s - q, kRunner);
            break;
        default:
            break;
    }
}

// 3x5 digits, one row of three bits per entry, top row first.
constexpr std::array<std::array<std::uint8_t, 5>, 10> kDigits = {{
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
}};

void drawNumber(Picture& picture, int x, int y, int scale, int number) {
    const std::string text = std::to_string(number);
    for (const char c : text) {
        const auto& glyph = kDigits[static_cast<std::size_t>(c - '0')];
        for (int r = 0; r < 5; ++r) {
            for (int b = 0; b < 3; ++b) {
                if ((glyph[static_cast<std::size_t>(r)] >> (2 - b) & 1) != 0) {
                    picture.fillRect(x + b * scale, y + r * scale, scale, scale, 0xFFFFFF);
                }
            }
        }
        x += 4 * scale;
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Draws the levels of a level text file as one schematic contact sheet PNG."};
    std::string levelsPath;
    std::string outPath;
    int cell = 10;
    int across = 5;
    std::vector<int> only;
    app.add_option("levels", levelsPath, "the level text file")->required();
    app.add_option("out", outPath, "the PNG to write")->required();
    app.add_option("--cell", cell, "cell size in pixels")->check(CLI::Range(2, 64));
    app.add_option("--across", across, "levels per row of the sheet")->check(CLI::Range(1, 25));
    app.add_option("--level", only, "draw only these levels (repeatable)");
    CLI11_PARSE(app, argc, argv);

    const LevelFile file = readLevelFile(levelsPath);
    if (!file.error.empty()) {
        std::cerr << "levelsheet: " << file.error << "\n";
        return 2;
    }
    std::vector<Level> levels;
    for (int number = 1; number <= kLevelCount; ++number) {
        levels.push_back(Level{number, levelCellCharacters(file.packed.levels[static_cast<std::size_t>(number - 1)])});
    }
    if (!only.empty()) {
        std::vector<Level> chosen;
        for (const Level& level : levels) {
            if (std::find(only.begin(), only.end(), level.number) != only.end()) {
                chosen.push_back(level);
            }
        }
        levels = chosen;
    }
    if (levels.empty()) {
        std::cerr << "levelsheet: no level to draw\n";
        return 2;
    }

    const int gap = cell;
    const int label = 7 * std::max(cell / 5, 1) + 2;
    const int tileWidth = kColumns * cell;
    const int tileHeight = kRows * cell + label;
    const int count = static_cast<int>(levels.size());
    const int perRow = std::min(across, count);
    const int sheetRows = (count + perRow - 1) / perRow;
    Picture picture(gap + perRow * (tileWidth + gap), gap + sheetRows * (tileHeight + gap), 0x000000);
    for (int i = 0; i < count; ++i) {
        const Level& level = levels[static_cast<std::size_t>(i)];
        const int x0 = gap + (i % perRow) * (tileWidth + gap);
        const int y0 = gap + (i / perRow) * (tileHeight + gap);
        drawNumber(picture, x0, y0, std::max(cell / 5, 1), level.number);
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                drawCell(picture, x0 + column * cell, y0 + label + row * cell, cell, level.at(column, row));
            }
        }
    }
    std::string error;
    if (!picture.writePng(outPath, error)) {
        std::cerr << "levelsheet: cannot write " << outPath << ": " << error << "\n";
        return 1;
    }
    return 0;
}
