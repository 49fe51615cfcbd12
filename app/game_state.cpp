// The one routine that sets every process-wide game record back to its start state.
#include "app/game_state.h"

#include <algorithm>
#include <iterator>

#include "app/app.h"
#include "app/sound_stream.h"
#include "core/music_request.h"
#include "engine/game.h"
#include "screens/circles_layer.h"
#include "screens/game_progress.h"
#include "screens/level_screen.h"
#include "screens/lookup_tables.h"
#include "screens/menu_box.h"
#include "screens/play_screen.h"
#include "screens/played_levels.h"
#include "screens/records_screens.h"
#include "screens/text_drawing.h"
#include "screens/tile_tables.h"
#include "screens/tunnel_layer.h"

namespace {

template <typename Record>
void zeroFill(Record& record) {
    record = Record{};
}

template <typename Element, std::size_t count>
void zeroFill(Element (&records)[count]) {
    std::fill(std::begin(records), std::end(records), Element{});
}

}  // namespace

void resetGameState() {
    startGameAnew();

    // application frame
    currentApp = nullptr;
    currentSoundEngine = nullptr;

    // screens
    tablesBuilt = 0;
    zeroFill(SineTable);
    zeroFill(InvDistTable);
    zeroFill(FlowWaveTable);
    for (auto& page : SparkleTextures) {
        zeroFill(page);
    }
    zeroFill(TileMap);
    score = 0;
    lives = 0;
    levelNumber = 0;
    decodedLevel = nullptr;
    startColumn = 0;
    startRow = 0;
    currentMenuBox = nullptr;
    currentScreen = Screen::menu;
    tunnelPhase = 0;
    glyphDrawer = drawGlyphLarge;
    resetShadeLetters();
    resetMenuBoxes();
    resetPlayScreen();
    resetPlayedLevels();
    resetRecordsScreens();
}
