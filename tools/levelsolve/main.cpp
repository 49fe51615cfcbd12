// levelsolve: searches a level of a level text file for a key script that wins it with no life
// lost, or checks a hand-made one, and prints the level's figures.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "distance_map.h"
#include "game_version.h"
#include "key_script.h"
#include "level_figures.h"
#include "level_file.h"
#include "screens/played_layout.h"
#include "search.h"

namespace {

constexpr const char* kExitCodeHelp = R"(Exit codes:
  0  the level was won (or the --check script wins it)
  1  not won: no solution within the node budget or the frame limit, or the --check script fails
  2  bad usage, a malformed levels file (FILE:LINE: message) or an unreadable script)";

int fail(const std::string& message) {
    std::cerr << "levelsolve: " << message << "\n";
    return 2;
}

// "c,r;c,r;..." into cells; false when a part is not two numbers inside the field.
bool parseWaypoints(const std::string& text, std::vector<play::CellPosition>& cells) {
    std::stringstream parts(text);
    std::string part;
    while (std::getline(parts, part, ';')) {
        int column = 0;
        int row = 0;
        char comma = 0;
        char rest = 0;
        if (std::sscanf(part.c_str(), " %d %c %d %c", &column, &comma, &row, &rest) != 3 || comma != ',' ||
            !play::insideGrid(column, row)) {
            return false;
        }
        cells.push_back(play::CellPosition{column, row});
    }
    return !cells.empty();
}

std::string seconds(std::uint32_t frames) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", frames / 60.0);
    return text;
}

void printFigures(const levelsolve::RunFigures& figures) {
    std::cout << "frames: " << figures.frames << " (" << seconds(figures.frames) << " s)\n"
              << "digs: " << figures.digs << "\n"
              << "henchmen trapped: " << figures.trapped << "\n"
              << "henchmen buried: " << figures.buried << "\n";
}

void printLevelFigures(const play::LevelLayout& layout, int level) {
    const std::uint32_t idle = levelsolve::idleSurvivalFrames(layout, level);
    if (idle == 0) {
        std::cout << "idle survival: never caught within 60 s\n";
    } else {
        std::cout << "idle survival: " << seconds(idle) << " s\n";
    }
    const int nearest = levelsolve::nearestHenchmanSteps(layout);
    if (layout.henchmanStarts.empty()) {
        std::cout << "nearest henchman: none on the level\n";
    } else if (nearest < 0) {
        std::cout << "nearest henchman: none can reach the runner's start\n";
    } else {
        std::cout << "nearest henchman: " << nearest << " steps\n";
    }
}

bool writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

bool writeLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return writeText(path, text);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{
        "Searches the play rules of the full game for a key script that wins a level of a level text "
        "file with no life lost, or checks a hand-made script, and prints the level's figures."};
    cli.footer(kExitCodeHelp);
    cli.set_version_flag("--version", std::string("levelsolve ") + GAME_VERSION, "print the version and exit");
    std::string levelsPath;
    int level = 0;
    std::string outPath;
    bool noDig = false;
    bool noHenchmen = false;
    bool noTrap = false;
    std::string checkPath;
    std::string waypointText;
    std::uint32_t maxFrames = 12000;
    std::uint64_t budget = levelsolve::kDefaultNodeBudget;
    std::string statePath;
    std::uint32_t perPlace = levelsolve::SearchOptions{}.nodesPerPlace;
    std::int64_t greed = 2;
    cli.add_option("file", levelsPath, "the level text file (the game's own: screens/data/levels.txt)")->required();
    cli.add_option("--level", level, "the level to solve (1 to 25)")->required()->check(CLI::Range(1, 25));
    cli.add_option("-o,--output", outPath, "write the winning key script here, for gamesim --start-level N");
    cli.add_flag("--no-dig", noDig, "never dig");
    cli.add_flag("--no-henchmen", noHenchmen, "play the level without its henchmen");
    cli.add_flag("--no-trap", noTrap,
                 "count no line in which a henchman falls into a hole (does the level need a trap?)");
    auto* checkOption =
        cli.add_option("--check", checkPath, "replay this key script and check that it wins")->check(CLI::ExistingFile);
    cli.add_option("--waypoints", waypointText, "cells 'c,r;c,r;...' the runner must pass in this order");
    cli.add_option("--max-frames", maxFrames, "the last frame a solution may use (default 12000)")
        ->check(CLI::Range(2u, 4000000000u));
    cli.add_option(
           "--budget", budget,
           "decision nodes the search may expand (default " + std::to_string(levelsolve::kDefaultNodeBudget) + ")")
        ->check(CLI::Range(std::uint64_t{1}, std::uint64_t{1} << 40));
    cli.add_option("--per-place", perPlace,
                   "nodes kept for one place of the runner (cell, mode, crystals taken), whatever the henchmen "
                   "(default 8)")
        ->check(CLI::Range(1u, 1000000u));
    cli.add_option("--greed", greed, "weight of the estimate of the frames to go against those played (default 2)")
        ->check(CLI::Range(std::int64_t{1}, std::int64_t{1000}));
    cli.add_option("--state", statePath,
                   "write the play state of the winning (or checked) run, one line per frame, as gamesim --state does");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return cli.exit(help);
    } catch (const CLI::CallForVersion& version) {
        return cli.exit(version);
    } catch (const CLI::ParseError& error) {
        return fail(error.what());
    }
    std::vector<play::CellPosition> waypoints;
    if (!waypointText.empty() && !parseWaypoints(waypointText, waypoints)) {
        return fail("--waypoints: expected 'c,r;c,r;...' with columns 0 to 29 and rows 0 to 19, found '" +
                    waypointText + "'");
    }
    if (*checkOption && (!outPath.empty() || !waypoints.empty())) {
        return fail("--check replays a script: it takes neither -o nor --waypoints");
    }

    const LevelFile file = readLevelFile(levelsPath);
    if (!file.error.empty()) {
        std::cerr << file.error << "\n";
        return 2;
    }
    play::LevelLayout layout = playedLayout(file.packed.levels[static_cast<std::size_t>(level - 1)], level);
    if (noHenchmen) {
        layout.henchmanStarts.clear();
    }

    if (*checkOption) {
        levelsolve::ScriptKeys keys;
        try {
            keys = levelsolve::playKeysOf(sim::parseKeyScript(checkPath));
        } catch (const sim::ScriptError& error) {
            return fail(error.what());
        }
        if (!keys.problem.empty()) {
            return fail(checkPath + ": " + keys.problem);
        }
        std::vector<std::string> lines;
        const levelsolve::RunFigures figures = levelsolve::replay(layout, level, keys.changes, maxFrames, &lines);
        if (!statePath.empty() && !writeLines(statePath, lines)) {
            return fail("cannot write " + statePath);
        }
        bool digRefused = noDig && figures.digs > 0;
        if (figures.won && !digRefused) {
            std::cout << "level " << level << ": the script wins it\n";
        } else if (digRefused) {
            std::cout << "level " << level << ": the script digs, which --no-dig forbids\n";
        } else if (figures.died) {
            std::cout << "level " << level << ": the script loses a life at frame " << figures.frames << "\n";
        } else {
            std::cout << "level " << level << ": the script does not complete the level within " << maxFrames
                      << " frames\n";
        }
        printFigures(figures);
        printLevelFigures(layout, level);
        return figures.won && !digRefused ? 0 : 1;
    }

    levelsolve::SearchOptions options;
    options.allowDig = !noDig;
    options.allowTrap = !noTrap;
    options.waypoints = waypoints;
    options.maxFrames = maxFrames;
    options.nodeBudget = budget;
    options.nodesPerPlace = perPlace;
    options.estimateWeight = greed;
    const levelsolve::SearchResult result = levelsolve::searchLevel(layout, level, options);
    if (result.won) {
        std::cout << "level " << level << ": won\n";
        printFigures(result.figures);
    } else if (result.exhausted && !result.pruned) {
        std::cout << "level " << level << ": not won: unwinnable as far as the search went (every move tried)\n";
    } else if (result.exhausted) {
        std::cout << "level " << level
                  << ": not won: no move left to try, but near-alike ones were set aside (a larger --per-place "
                     "tries them)\n";
    } else {
        std::cout << "level " << level << ": not won: no solution within the budget of " << budget << " nodes\n";
    }
    if (!result.won) {
        std::cout << "best run: " << result.fewestCrystalsLeft << " crystals left\n";
    }
    printLevelFigures(layout, level);
    std::cout << "search: " << result.nodesExpanded << " nodes\n";
    if (result.won && !outPath.empty() && !writeText(outPath, levelsolve::keyScriptText(result.changes))) {
        return fail("cannot write " + outPath);
    }
    if (result.won && !statePath.empty()) {
        std::vector<std::string> lines;
        levelsolve::replay(layout, level, result.changes, maxFrames, &lines);
        if (!writeLines(statePath, lines)) {
            return fail("cannot write " + statePath);
        }
    }
    return result.won ? 0 : 1;
}
