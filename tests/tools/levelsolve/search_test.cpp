// The level search on the small levels of data/levels.txt: 1 needs a dig, 2 a trapped henchman,
// 3 is a short walk. A found script must replay to the same win, and the search is repeatable.
#include <gtest/gtest.h>

#include "distance_map.h"
#include "level_file.h"
#include "level_figures.h"
#include "screens/played_layout.h"
#include "search.h"

namespace {

play::LevelLayout testLevel(int number) {
    const LevelFile file = readLevelFile(TEST_LEVELS);
    EXPECT_EQ(file.error, "");
    return playedLayout(file.packed.levels[static_cast<std::size_t>(number - 1)], number);
}

struct SearchCase {
    const char* name;
    int level;
    bool allowDig;
    bool won;
    int fewestDigs;
    int fewestTrapped;
};

void PrintTo(const SearchCase& c, std::ostream* out) {
    *out << "level " << c.level << (c.allowDig ? " with digging" : " without digging")
         << (c.won ? ", won" : ", not won");
}

class SearchCases : public testing::TestWithParam<SearchCase> {};

TEST_P(SearchCases, WinsOrRefusesAndTheScriptReplays) {
    const SearchCase& c = GetParam();
    const play::LevelLayout layout = testLevel(c.level);
    levelsolve::SearchOptions options;
    options.allowDig = c.allowDig;
    const levelsolve::SearchResult result = levelsolve::searchLevel(layout, c.level, options);
    ASSERT_EQ(result.won, c.won);
    if (!c.won) {
        EXPECT_TRUE(result.exhausted) << "a level without a way should be searched to its end";
        return;
    }
    EXPECT_GE(result.figures.digs, c.fewestDigs);
    EXPECT_GE(result.figures.trapped, c.fewestTrapped);
    // The script alone, replayed from the level's start, wins the same way.
    const levelsolve::RunFigures replayed = levelsolve::replay(layout, c.level, result.changes, options.maxFrames);
    EXPECT_TRUE(replayed.won);
    EXPECT_FALSE(replayed.died);
    EXPECT_EQ(replayed.frames, result.figures.frames);
    EXPECT_EQ(replayed.digs, result.figures.digs);
    EXPECT_EQ(replayed.trapped, result.figures.trapped);
    // The first keys start the level no earlier than frame 2, the first that advances time.
    ASSERT_FALSE(result.changes.empty());
    EXPECT_GE(result.changes.front().frame, 2u);
}

INSTANTIATE_TEST_SUITE_P(Levels, SearchCases,
                         testing::Values(SearchCase{"DigNeeded", 1, true, true, 1, 0},
                                         SearchCase{"DigRefused", 1, false, false, 0, 0},
                                         SearchCase{"HenchmanTrapped", 2, true, true, 1, 1},
                                         SearchCase{"NoDigCorridorBlocked", 2, false, false, 0, 0},
                                         SearchCase{"ShortWalk", 3, false, true, 0, 0}),
                         [](const testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

TEST(Search, SameLevelSameScript) {
    const play::LevelLayout layout = testLevel(2);
    const levelsolve::SearchResult first = levelsolve::searchLevel(layout, 2, {});
    const levelsolve::SearchResult second = levelsolve::searchLevel(layout, 2, {});
    ASSERT_EQ(first.changes.size(), second.changes.size());
    for (std::size_t i = 0; i < first.changes.size(); ++i) {
        EXPECT_EQ(first.changes[i].frame, second.changes[i].frame);
        EXPECT_EQ(first.changes[i].input.left, second.changes[i].input.left);
        EXPECT_EQ(first.changes[i].input.right, second.changes[i].input.right);
        EXPECT_EQ(first.changes[i].input.dig, second.changes[i].input.dig);
    }
    EXPECT_EQ(first.nodesExpanded, second.nodesExpanded);
}

TEST(Search, WaypointsAreVisitedInOrderAndAFrameLimitRefuses) {
    const play::LevelLayout layout = testLevel(1);
    levelsolve::SearchOptions options;
    // A detour to the far side of the lower floor before the crystal.
    options.waypoints = {play::CellPosition{1, 18}, play::CellPosition{15, 18}};
    const levelsolve::SearchResult result = levelsolve::searchLevel(layout, 1, options);
    ASSERT_TRUE(result.won);
    const levelsolve::SearchResult direct = levelsolve::searchLevel(layout, 1, {});
    EXPECT_GT(result.figures.frames, direct.figures.frames);

    options.waypoints.clear();
    options.maxFrames = 200;  // the fall alone takes longer to reach the crystal
    options.nodeBudget = 20000;
    EXPECT_FALSE(levelsolve::searchLevel(layout, 1, options).won);
}

TEST(LevelFigures, IdleRunnerIsCaughtOnlyWhereAHenchmanReachesHim) {
    EXPECT_EQ(levelsolve::idleSurvivalFrames(testLevel(3), 3), 0u);
    const std::uint32_t caught = levelsolve::idleSurvivalFrames(testLevel(2), 2);
    // The henchman walks 16 cells at 3.5 cells a second to reach him.
    EXPECT_GT(caught, 16u * 60u * 2u / 7u - 30u);
    EXPECT_LT(caught, 16u * 60u * 2u / 7u + 30u);
    EXPECT_EQ(levelsolve::nearestHenchmanSteps(testLevel(2)), 16);
    EXPECT_EQ(levelsolve::nearestHenchmanSteps(testLevel(3)), -1);
}

}  // namespace
