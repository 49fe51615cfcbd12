// Text maps and what the drawing side reads: pixel positions, animation frames, hole progress.
#include <gtest/gtest.h>

#include "play_fixture.h"

using namespace playtest;

namespace {

std::string rowsOf(int count, const std::string& row) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += row + "\n";
    }
    return text;
}

TEST(LayoutText, DamagedMapsNameLineAndReason) {
    const std::string good(30, '.');
    struct BadCase {
        std::string text;
        int line;
        const char* reason;
    };
    const BadCase cases[] = {
        {rowsOf(19, good), 20, "the map ends after 19 of 20 rows"},
        {rowsOf(3, good) + std::string(29, '.') + "\n" + rowsOf(16, good), 4, "a row must hold 30 cells, not 29"},
        {rowsOf(5, good) + "....x" + std::string(25, '.') + "\n" + rowsOf(14, good), 6,
         "'x' at column 4 is no cell character"},
        {rowsOf(21, good), 21, "a map has 20 rows, nothing after them"},
    };
    for (const BadCase& c : cases) {
        const play::LayoutParse parsed = play::layoutFromText(c.text);
        EXPECT_FALSE(parsed.ok);
        EXPECT_EQ(parsed.line, c.line);
        EXPECT_EQ(parsed.reason, c.reason);
    }
    const play::LayoutParse parsed = play::layoutFromText(rowsOf(20, good) + "\r\n");
    EXPECT_TRUE(parsed.ok) << parsed.reason;
}

TEST(LayoutText, FirstStartCellCounts) {
    const play::LevelLayout layout = layoutOf({"======", ".S..S?", "?#####"});
    EXPECT_EQ(layout.runnerStart, (play::CellPosition{1, 1}));
    ASSERT_EQ(layout.henchmanStarts.size(), 2u);
    EXPECT_EQ(layout.henchmanStarts[0], (play::CellPosition{5, 1}));
    EXPECT_EQ(layout.henchmanStarts[1], (play::CellPosition{0, 2}));
    EXPECT_EQ(layout.ground[play::cellIndex(4, 1)], play::Ground::empty);
}

TEST(Drawing, CellBoxMovesPixelByPixel) {
    play::PlayState state = stateOf({"======", ".S....", "######"});
    const play::PixelPosition start = play::cellBoxPixel(state.runner);
    EXPECT_EQ(start.x, play::kGridLeft + 21);
    EXPECT_EQ(start.y, play::kGridTop + 20);
    // Walking right at 5 cells per second: 1.75 pixels a frame, one cell in 12 frames.
    std::vector<int> xs;
    std::vector<int> frames;
    for (int frame = 0; frame < 12; ++frame) {
        play::advancePlay(state, kFrame60, right());
        xs.push_back(play::cellBoxPixel(state.runner).x);
        frames.push_back(play::animationFrame(state.runner));
        EXPECT_EQ(play::cellBoxPixel(state.runner).y, start.y);
    }
    int previous = start.x;
    for (const int x : xs) {
        EXPECT_GE(x - previous, 1);
        EXPECT_LE(x - previous, 2);
        previous = x;
    }
    EXPECT_EQ(xs.back(), start.x + 21);
    EXPECT_EQ(frames.front(), 0);
    EXPECT_EQ(frames[3], 1);
    EXPECT_EQ(frames[6], 2);
    EXPECT_EQ(frames[9], 3);
    EXPECT_EQ(frames.back(), 0);

    // The centre cell changes once more than half the sprite is over the next cell.
    play::PlayState walking = stateOf({"======", ".S....", "######"});
    runFrames(walking, 6, right());
    EXPECT_EQ(play::centreCell(walking.runner), (play::CellPosition{1, 1}));
    runFrames(walking, 1, right());
    EXPECT_EQ(play::centreCell(walking.runner), (play::CellPosition{2, 1}));
}

TEST(Drawing, HoleProgressRunsThroughEachPhase) {
    play::Hole hole;
    EXPECT_EQ(play::holeProgress(hole), 0);
    hole.elapsed = play::kHoleOpeningTime / 2;
    EXPECT_EQ(play::holeProgress(hole), 128);
    hole.phase = play::HolePhase::closing;
    hole.elapsed = play::kHoleClosingTime - 1;
    EXPECT_EQ(play::holeProgress(hole), 255);
}

}  // namespace
