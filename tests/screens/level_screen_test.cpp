// The level screen: decoding, the panel's digit fields, the runner, and its keys.
#include <gtest/gtest.h>

#include <string>

#include "core/built_in_levels.h"
#include "core/game_build.h"
#include "core/key_state.h"
#include "core/layers.h"
#include "core/level_text.h"
#include "core/music_request.h"
#include "fake_host.h"
#include "frame_walk.h"
#include "screens/game_progress.h"
#include "screens/level_screen.h"
#include "screens/runner_sprite.h"
#include "screens/screen_change.h"
#include "screens/text_drawing.h"
#include "screens/tunnel_layer.h"

namespace {

const char* const kLevelOne[20] = {
    "........H-----------H.........", "########H.#........HH..o.#..H.", "........H.#########H=====#==H#",
    "o#..H...H..###o##..H........H.", "####H...H..#######.H########H#", "....H#####.H..#..H.H.#.#.#.#H.",
    "....H###...H.....H.H#.o.#.o.H.", "..H.H###H..HH.o.HH.H.#.#.#.#Ho", "..H#####H..HH###HH.H....o...H#",
    "..H.....H..HH.?.HH.H#####...H.", ".?H..H..H..HH###HH.HH..H....H.", "#####H..H..H-----H.HH##H####H.",
    ".....H..H---=...=---H##H##o#H.", ".....H..H.....S.....H##H####H.", "oooo.H..H===-===-===H##H....H.",
    "----.H##H...H.......H######.H.", ".....H..H...H###H###H.......H.", ".....H..#...H#..H###H#######H#",
    ".o...H.###..H#o.H...H#o.?...H.", ".#...H########======H.......H.",
};

class LevelScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        fakeHost();
        runFrame(frame);  // tables and menu
        enterStory();
        startGame();
    }
    TestFrame frame;
};

// The white frame and black bands around the grid, as the level screen draws them.
bool isWhite(std::uint32_t pixel) {
    return pixel == 0xFFFFFFFF;
}

}  // namespace

TEST(LevelDecoding, TheStartCellIsLoggedByTheStandardAndEarlyBuildsOnly) {
    for (const GameBuild build : {GameBuild::standard, GameBuild::early, GameBuild::full}) {
        startFakeHostAfresh();
        coreState().gameBuild = build;
        decodeLevel(builtInLevels[0]);
        decodeLevel(builtInLevels[1]);
        EXPECT_EQ(screensState().startColumn, 11);
        EXPECT_EQ(screensState().startRow, 18);
        EXPECT_EQ(fakeHost().logLines(), build == GameBuild::full ? "" : "x=14, y=13 \r\nx=11, y=18 \r\n")
            << static_cast<int>(build);
    }
}

TEST(LevelDecoding, LevelOneKindsFlowAndStart) {
    fakeHost();
    decodeLevel(builtInLevels[0]);
    EXPECT_EQ(screensState().decodedLevel, &builtInLevels[0]);
    EXPECT_EQ(screensState().startColumn, 14);
    EXPECT_EQ(screensState().startRow, 13);
    EXPECT_EQ(fakeHost().logLines(), "x=14, y=13 \r\n");

    bool flow[20][30] = {};
    auto mark = [&](int row, int from, int to) {
        for (int c = from; c <= to; ++c) {
            flow[row][c] = true;
        }
    };
    mark(1, 9, 9);
    mark(1, 11, 18);
    for (int row = 2; row <= 4; ++row) {
        mark(row, 9, 9);
    }
    mark(12, 13, 15);
    mark(13, 9, 11);
    mark(13, 13, 15);
    mark(13, 17, 19);
    mark(15, 16, 16);
    for (int row = 16; row <= 19; ++row) {
        mark(row, 0, 3);
    }
    flow[19][1] = false;  // a brick

    for (int row = 0; row < 20; ++row) {
        for (int column = 0; column < 30; ++column) {
            const char cell = kLevelOne[row][column];
            std::uint8_t expected = 0;
            switch (cell) {
            case '=':
                expected = 1;
                break;
            case '#':
                expected = 2;
                break;
            case '-':
                expected = 11;
                break;
            case 'o':
                expected = 6;
                break;
            case 'H':
                expected = 7;
                break;
            default:
                expected = 0;
                break;  // . ? S
            }
            if (flow[row][column]) {
                ASSERT_TRUE(expected == 0 || expected == 6) << row << "," << column;
                expected |= flowBit;
            }
            EXPECT_EQ(screensState().TileMap.kinds[row * 30 + column], expected)
                << "row " << row << " column " << column;
        }
    }
    EXPECT_EQ(screensState().TileMap.kinds[18 * 30 + 1], 14);
    for (const std::uint8_t guard : screensState().TileMap.guard) {
        EXPECT_EQ(guard, 0);
    }
}

TEST(LevelDecoding, TopRowLooksAtTheGuardRowOnly) {
    fakeHost();
    // A bar in every cell of the bottom row must not reach the open top row.
    std::string text;
    for (int level = 1; level <= 25; ++level) {
        text += "level " + std::to_string(level) + "\n";
        for (int row = 0; row < 19; ++row) {
            text += (row == 5 ? "S" + std::string(29, '.') : std::string(30, '.')) + "\n";
        }
        text += std::string(30, '-') + "\n\n";
    }
    static LevelTextResult packed;
    packed = packLevelText(text);
    ASSERT_EQ(packed.problem, LevelTextProblem::none) << packed.line;
    decodeLevel(packed.levels[0]);
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(screensState().TileMap.kinds[i], 0) << i;
        EXPECT_EQ(screensState().TileMap.kinds[19 * 30 + i], 11) << i;
    }
    EXPECT_EQ(screensState().startRow, 5);
}

TEST(DigitFields, LeadingZerosAndDroppedDigits) {
    struct Case {
        std::uint32_t score, lives, level;
        const char* scoreLine;
        const char* livesLine;
    };
    const Case cases[] = {
        {0, 10, 1, "GAME SCORE:00000", "LIVES:010  LEVEL:01"},
        {123456, 1234, 105, "GAME SCORE:23456", "LIVES:234  LEVEL:05"},
        {99999, 999, 99, "GAME SCORE:99999", "LIVES:999  LEVEL:99"},
        {4294967295u, 7, 26, "GAME SCORE:67295", "LIVES:007  LEVEL:26"},
    };
    for (const Case& c : cases) {
        char scoreLine[] = "GAME SCORE:*****";
        char livesLine[] = "LIVES:***  LEVEL:**";
        writeDigitField(scoreLine, 15, c.score);
        writeDigitField(livesLine, 8, c.lives);
        writeDigitField(livesLine, 18, c.level);
        EXPECT_STREQ(scoreLine, c.scoreLine);
        EXPECT_STREQ(livesLine, c.livesLine);
    }
}

TEST_F(LevelScreenTest, StartShowsLevelOneWithItsPanelAndLogsTheStartOnce) {
    EXPECT_EQ(screensState().score, 0u);
    EXPECT_EQ(screensState().lives, 10u);
    EXPECT_EQ(screensState().levelNumber, 1u);
    EXPECT_EQ(coreState().musicRequest, 9);
    runFrame(frame);
    runFrame(frame);
    runFrame(frame);
    EXPECT_EQ(fakeHost().logLines(), "x=14, y=13 \r\n");

    // The panel rows are exactly the two texts over black; the white frame around the grid.
    TestFrame expected;
    drawText(&expected.at(64, 3), expected.pitch(), "GAME SCORE:00000", 0xFFFFFFFF);
    drawText(&expected.at(16, 447), expected.pitch(), "LIVES:010  LEVEL:01", 0xFFFFFFFF);
    for (int x = 0; x < 640; ++x) {
        for (int y = 0; y < 35; ++y) {
            ASSERT_EQ(frame.at(x, y), expected.at(x, y)) << x << "," << y;
        }
        for (int y = 445; y < 480; ++y) {
            ASSERT_EQ(frame.at(x, y), expected.at(x, y)) << x << "," << y;
        }
        for (const int y : {35, 39, 440, 444}) {
            EXPECT_TRUE(isWhite(frame.at(x, y)));
        }
    }
    for (int y = 40; y < 440; ++y) {
        EXPECT_TRUE(isWhite(frame.at(0, y)) && isWhite(frame.at(4, y)) && isWhite(frame.at(635, y)) &&
                    isWhite(frame.at(639, y)));
        EXPECT_FALSE(isWhite(frame.at(5, y)));
    }
    EXPECT_TRUE(frame.outsideUntouched());
}

TEST_F(LevelScreenTest, RunnerOnTheStartCellAndItsWhiteBoxWhileSpaceIsHeld) {
    runFrame(frame);
    // Start cell (14, 13) has its top-left pixel at (299, 300); the sprite's bottom row is row 319.
    EXPECT_EQ(frame.at(302, 319), RunnerSprite[3]);
    EXPECT_EQ(frame.at(307, 302), RunnerSprite[17 * 18 + 8]);
    const std::uint32_t underTransparent = frame.at(299, 302);
    EXPECT_FALSE(isWhite(underTransparent));

    press(key::space);
    runFrame(frame);
    for (int y = 302; y <= 319; ++y) {
        for (int x = 299; x <= 316; ++x) {
            const std::uint32_t sprite = RunnerSprite[static_cast<std::size_t>((319 - y) * 18 + x - 299)];
            EXPECT_EQ(frame.at(x, y), sprite != 0 ? sprite : 0xFFFFFFFF) << x << "," << y;
        }
    }
    EXPECT_FALSE(isWhite(frame.at(299, 301)));  // rows 0-1 of the cell and column 18 keep the tile
    EXPECT_FALSE(isWhite(frame.at(317, 310)));
}

TEST_F(LevelScreenTest, AnyNewKeyStepsTheLevelAndANumberKeyKeepsTheSong) {
    runFrame(frame);
    tap(frame, 0x06);  // the 5 key
    EXPECT_EQ(screensState().levelNumber, 2u);
    EXPECT_EQ(coreState().musicRequest, 9);
    EXPECT_EQ(fakeHost().logLines(), "x=14, y=13 \r\nx=11, y=18 \r\n");
    press(key::left);
    press(key::right);
    runFrame(frame);  // the lower code steps now, the higher one in the next frame
    EXPECT_EQ(screensState().levelNumber, 3u);
    runFrame(frame);
    EXPECT_EQ(screensState().levelNumber, 4u);
    runFrame(frame);
    EXPECT_EQ(screensState().levelNumber, 4u);
}

TEST_F(LevelScreenTest, SpaceHeldStopsTheSteppingUntilReleased) {
    runFrame(frame);
    press(key::space);
    runFrame(frame);
    press(key::left);
    press(0x03);  // the 2 key: taken by the song keys while Space holds the level
    runFrame(frame);
    runFrame(frame);
    EXPECT_EQ(screensState().levelNumber, 1u);
    EXPECT_EQ(coreState().musicRequest, 0x03);
    release(key::space);
    runFrame(frame);  // Left is still held and was never tested here: it steps now
    EXPECT_EQ(screensState().levelNumber, 2u);
    runFrame(frame);
    EXPECT_EQ(screensState().levelNumber, 2u);  // the 2 key's press was used up by the song keys
}

TEST_F(LevelScreenTest, EarlyBuildIgnoresSpaceAndFramesTheRunner) {
    coreState().gameBuild = GameBuild::early;
    runFrame(frame);
    press(key::space);
    runFrame(frame);
    EXPECT_EQ(screensState().levelNumber, 2u);  // Space is just a key
    runFrame(frame);                            // still held: no white box, no further step
    EXPECT_EQ(screensState().levelNumber, 2u);
    ASSERT_EQ(screensState().startColumn, 11);
    ASSERT_EQ(screensState().startRow, 18);
    // Level 2 starts at (11, 18): top-left pixel (236, 400), sprite rows 402..419.
    int ring = 0;
    for (int r = 0; r < 18; ++r) {
        for (int c = 0; c < 18; ++c) {
            const std::uint32_t pixel = frame.at(236 + c, 419 - r);
            const std::uint32_t figure = RunnerSprite[static_cast<std::size_t>(r * 18 + c)];
            EXPECT_FALSE(isWhite(pixel));
            if (figure != 0) {
                EXPECT_EQ(pixel, figure);
            } else if (r == 0 || r == 17 || c == 0 || c == 17) {
                ++ring;
                EXPECT_EQ(pixel & 0xFF, (pixel >> 8) & 0xFF);
                EXPECT_EQ(pixel & 0xFF, pixel >> 16);
                EXPECT_GE(pixel, 0x060606u);
                EXPECT_LE(pixel, 0x0D0D0Du);
            }
        }
    }
    EXPECT_GT(ring, 40);
}

TEST_F(LevelScreenTest, EscapeReturnsToTheMenuAndStillStepsInThatFrame) {
    runFrame(frame);
    press(key::escape);
    runFrame(frame);
    EXPECT_EQ(coreState().LayerList[0], &tunnelLayer);
    EXPECT_EQ(coreState().musicRequest, 8);
    EXPECT_EQ(screensState().levelNumber, 2u);
    EXPECT_EQ(screensState().decodedLevel, &builtInLevels[0]);
    releaseAll();
    runFrame(frame);
    // A new game starts at level 1 again, whose record is still decoded: nothing is logged.
    enterStory();
    startGame();
    runFrame(frame);
    EXPECT_EQ(screensState().levelNumber, 1u);
    EXPECT_EQ(fakeHost().logLines(), "x=14, y=13 \r\n");
}

TEST_F(LevelScreenTest, PastLevelTwentyFiveBackToTheMenu) {
    runFrame(frame);
    screensState().levelNumber = 25;
    runFrame(frame);
    tap(frame, key::enter);
    EXPECT_EQ(screensState().levelNumber, 26u);
    EXPECT_EQ(coreState().LayerList[0], &tunnelLayer);
    EXPECT_EQ(coreState().musicRequest, 8);
    EXPECT_EQ(screensState().decodedLevel, &builtInLevels[24]);
}

TEST_F(LevelScreenTest, LevelNumberZeroHasNoRecordEither) {
    screensState().levelNumber = 0;
    TestFrame untouched(0x00123456);
    levelLayer(untouched.pixels(), untouched.pitch());
    EXPECT_EQ(coreState().LayerList[0], &tunnelLayer);
    EXPECT_EQ(screensState().decodedLevel, nullptr);
    EXPECT_EQ(untouched.at(0, 0), 0x00123456u);
}
