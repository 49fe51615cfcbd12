// The screens' part of the game record: what every screen keeps between frames, the tables the
// pictures read, and the types of those records. It includes only headers that never include it,
// so every screen's header may include it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/built_in_levels.h"
#include "core/layers.h"
#include "core/level_data.h"
#include "play/play_state.h"
#include "play/records.h"
#include "screens/demo_script.h"
#include "screens/letter_pieces.h"

class RecordsStorage;

// Draws one character with its top-left cell corner at pen and returns the pen for whatever
// follows. The pen is a pixel address; it is moved by plain address arithmetic, so a call with
// pen 0 and pitch 1 returns a metric: the line height for a newline, the advance (in bytes) for a
// space.
using GlyphFn = std::uint32_t* (*)(std::uint32_t* pen, std::int32_t pitch, std::uint8_t character,
                                   std::uint32_t colour);
// 4x4-pixel dots every 5 rows, 32-pixel advance, 30-row lines.
std::uint32_t* drawGlyphLarge(std::uint32_t* pen, std::int32_t pitch, std::uint8_t character, std::uint32_t colour);

// The screen the frame shows, written at each screen change.
enum class Screen : std::uint8_t { menu, credits, story, level, records, entry, demo };

using MenuAction = void (*)();

// The keys of one action; key code 0 stands for no key. A null action ends a box's list.
struct MenuBinding {
    MenuAction action;
    std::uint8_t keys[4];
};

struct MenuBox {
    std::int32_t x;          // column of the box's horizontal centre
    std::int32_t y;          // top row of the interior; the frame begins 5 rows above
    std::uint32_t colour;    // the frame, and the text wherever it sets no colour
    const char* text;        // drawn with drawText
    std::uint32_t selected;  // highlighted item, from 1; 0 for a box without items
    std::uint32_t firstItem;
    std::uint32_t lastItem;
    const MenuBinding* bindings;  // one per item first, in item order; then the further keys
};

// A box's frame, interior and highlighted rows as drawMenuBox laid them out for its row pass.
struct BoxRows {
    std::int32_t left;    // first interior column
    std::int32_t top;     // first interior row
    std::int32_t width;   // interior columns
    std::int32_t height;  // interior rows
    std::uint32_t colour;
    std::int32_t bandTop;  // the highlighted rows, none when bandTop == bandBottom
    std::int32_t bandBottom;
    std::uint32_t add;  // added to every pixel of the highlighted rows
};

// The start contents of the boxes, made where their texts and bindings are (screens/menu_records.cpp,
// screens/records_screens.cpp).
MenuBox mainMenuBoxStart();
MenuBox creditsBoxStart();
MenuBox recordsBoxStart();
MenuBox victoryBoxStart();
MenuBox entryBoxStart();

struct ShadeLetter {
    std::uint32_t colour;  // each channel 0x00 or 0x80; 0 until a colour is first picked
    // Upper-left, lower-left, upper-right, lower-right, and an extra piece or null.
    ShadePiece pieces[5];
};

// The title letters' start contents: their pieces, no colour picked yet (screens/circles_layer.cpp).
std::array<ShadeLetter, 10> startShadeLetters();

// A title letter as circlesLayer last laid it out for its row pass (screens/circles_layer.cpp).
struct TitleLetterRows {
    LetterSpans spans;         // the pieces' spans, piece after piece
    std::int32_t pieceEnd[5];  // where each piece's spans end
    std::int32_t nextSpan[5];  // each piece's first span the row pass has not yet passed
    std::int32_t x;            // the centre
    std::int32_t y;
    std::int32_t firstRow;  // the rows its spans lie on, the first and one past the last
    std::int32_t endRow;
    std::uint32_t colour;
};

// A guard row of 30 zero bytes (the "cell above" of the top row), then the 600 kinds.
struct TileMapRows {
    std::uint8_t guard[kLevelColumns];
    std::uint8_t kinds[kLevelCells];
};

// Row y (0..240), column x (0..319) of InvDistTable: only the upper half and the centre row.
inline constexpr int kInvDistRows = 241;
inline constexpr int kInvDistColumns = 320;

// 16 pages of 21x21 intensities of SparkleTextures.
inline constexpr int kSparkleSize = 21;
inline constexpr int kSparklePages = 16;

// The blue of the plasma, row by row, made the first time a row is needed: each row has its first
// 32 bytes repeated at the end so that a cell row never wraps; all are made again once the sine
// table has changed.
inline constexpr int kPlasmaRowBytes = 1024 + 32;
struct PlasmaBlue {
    std::uint32_t madeFrom = 0;
    bool made[1024] = {};
    std::uint8_t rows[1024][kPlasmaRowBytes] = {};
};

// Everything the full game's menu demo keeps (screens/demo_screen.h).
struct MenuDemo {
    std::uint32_t idleSince = 0;  // frameClock at the menu's entry or its last key
    int nextLevel = 1;            // the level of the next demo, 1..25 and round
    play::PlayState play;         // the demo's own game; a real game's is not touched
    std::vector<DemoKeyStep> script;
    std::size_t nextStep = 0;
    play::PlayInput held;  // the keys of the script's current step
    bool giveUpHeld = false;
    std::uint32_t frame = 0;  // replay frames played; 0 before the first
    std::uint32_t lastClock = 0;
    std::uint32_t clockCarry = 0;  // clock units drawn but not yet replayed
};

struct ScreensState {
    // The small game state the level screen shows.
    std::uint32_t score = 0;
    std::uint32_t lives = 0;
    std::uint32_t levelNumber = 0;
    const LevelData* decodedLevel = nullptr;
    std::int32_t startColumn = 0;
    std::int32_t startRow = 0;
    // The box the menu layer shows; its selection changes in place.
    MenuBox* currentMenuBox = nullptr;
    Screen currentScreen = Screen::menu;

    // The decoded level (screens/level_screen.h).
    TileMapRows TileMap = {};

    // The two tables every animated picture reads (screens/lookup_tables.h), and whether the first
    // frame has built them: 0 until then, then all ones.
    std::uint32_t SineTable[1024] = {};
    std::int32_t InvDistTable[kInvDistRows * kInvDistColumns] = {};
    std::uint32_t tablesBuilt = 0;
    // The two tables the tile renderers build for themselves (screens/tile_tables.h).
    std::uint32_t FlowWaveTable[128] = {};
    std::uint8_t SparkleTextures[kSparklePages][kSparkleSize * kSparkleSize] = {};
    // The plasma's blue rows (screens/tile_renderers.cpp).
    PlasmaBlue plasmaBlue;

    // The menu boxes (screens/menu_box.h, screens/records_screens.h).
    MenuBox mainMenuBox = mainMenuBoxStart();
    MenuBox creditsBox = creditsBoxStart();
    MenuBox recordsBox = recordsBoxStart();
    MenuBox victoryBox = victoryBoxStart();
    MenuBox entryBox = entryBoxStart();
    BoxRows boxRows = {};

    // The title letters over the menu; their colours change in place (screens/circles_layer.h).
    std::array<ShadeLetter, 10> shadeLetters = startShadeLetters();
    TitleLetterRows titleRows[10] = {};
    // Lowered by 4 at every call of tunnelLayer (screens/tunnel_layer.h).
    std::int32_t tunnelPhase = 0;
    // The drawer drawText uses (screens/text_drawing.h).
    GlyphFn glyphDrawer = drawGlyphLarge;

    // The full game's level layer (screens/play_screen.h): the game being played, the first
    // level of the run, the clock at the last advance, the pause and the time the GAME OVER
    // banner has shown (0 while the game goes on).
    play::PlayState playState = {};
    std::uint32_t firstPlayedLevel = 0;
    std::uint32_t lastClock = 0;
    bool paused = false;
    std::uint32_t gameOverShown = 0;

    // The levels the full game plays (screens/played_levels.h): the built-in ones, or a copy of
    // the ones the program entry handed in.
    std::array<LevelData, kLevelCount> givenLevels = {};
    const std::array<LevelData, kLevelCount>* playedLevels = &builtInLevels;

    // The records screens (screens/records_screens.h): the texts of their boxes, the record the
    // finished game offers and the entry's letter position.
    std::string recordsText;
    std::string entryText;
    std::optional<play::Record> offered;
    int entryPosition = 0;

    // Where the records table is kept (screens/records_storage.h): the driver's storage, or the
    // table in memory while there is none.
    RecordsStorage* recordsStorage = nullptr;
    play::RecordTable memoryRecordTable = {};

    // The full game's menu demo (screens/demo_screen.h).
    MenuDemo menuDemo;
};

// The live game's screens state. The game record (engine/game.h) points it at its own part when
// it is made; it changes only while no game thread runs.
inline ScreensState* liveScreensState = nullptr;

inline ScreensState& screensState() {
    return *liveScreensState;
}
