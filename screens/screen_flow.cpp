// The game state and the four screen changes: each rewrites LayerList slots, asks for the
// screen's song and, for the menu screens, picks the box the menu layer shows.
#include "screens/screen_flow.h"

#include "app/game_build.h"
#include "display/layers.h"
#include "music/music_request.h"
#include "screens/circles_layer.h"
#include "screens/level_screen.h"
#include "screens/menu_box.h"
#include "screens/play_screen.h"
#include "screens/story_screen.h"
#include "screens/tunnel_layer.h"

std::uint32_t score = 0;
std::uint32_t lives = 0;
std::uint32_t levelNumber = 0;
const LevelData* decodedLevel = nullptr;
std::int32_t startColumn = 0;
std::int32_t startRow = 0;
MenuBox* currentMenuBox = nullptr;

void enterMenu() {
    // gamesim's --start-level: the first screen is a played level instead of the menu.
    if (firstPlayedLevel != 0) {
        const std::uint32_t level = firstPlayedLevel;
        firstPlayedLevel = 0;
        startPlayedGame(level);
        return;
    }
    requestSong(8);
    LayerList[0] = tunnelLayer;
    LayerList[1] = circlesLayer;
    LayerList[2] = menuBoxLayer;
    currentMenuBox = &mainMenuBox;
}

// The tunnel and the menu layer stay; the circles are skipped, not ended.
void enterCredits() {
    LayerList[1] = skipLayer();
    requestSong(6);
    currentMenuBox = &creditsBox;
}

void enterStory() {
    LayerList[1] = nullptr;
    requestSong(3);
    LayerList[0] = storyLayer;
}

// Slot 1 already ends the list since the story page.
void startGame() {
    // In the full build the level is played.
    if (gameBuild == GameBuild::full) {
        startPlayedGame(1);
        return;
    }
    score = 0;
    requestSong(9);
    LayerList[0] = levelLayer;
    lives = 10;
    levelNumber = 1;
}
