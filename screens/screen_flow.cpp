// The screen changes: each rewrites LayerList slots, asks for the screen's song and, for
// the menu screens, picks the box the menu layer shows.
#include "screens/screen_change.h"

#include "core/game_build.h"
#include "core/layers.h"
#include "core/music_request.h"
#include "screens/circles_layer.h"
#include "screens/demo_screen.h"
#include "screens/game_progress.h"
#include "screens/level_screen.h"
#include "screens/menu_box.h"
#include "screens/play_screen.h"
#include "screens/story_screen.h"
#include "screens/tunnel_layer.h"

void enterMenu() {
    // gamesim's --start-level: the first screen is a played level instead of the menu.
    if (screensState().firstPlayedLevel != 0) {
        const std::uint32_t level = screensState().firstPlayedLevel;
        screensState().firstPlayedLevel = 0;
        startPlayedGame(level);
        return;
    }
    noteMenuEntered();
    requestSong(8);
    coreState().LayerList[0] = tunnelLayer;
    coreState().LayerList[1] = circlesLayer;
    coreState().LayerList[2] = menuBoxLayer;
    screensState().currentMenuBox = &screensState().mainMenuBox;
    screensState().currentScreen = Screen::menu;
}

// The tunnel and the menu layer stay; the circles are skipped, not ended.
void enterCredits() {
    coreState().LayerList[1] = skipLayer();
    requestSong(6);
    screensState().currentMenuBox = &screensState().creditsBox;
    screensState().currentScreen = Screen::credits;
}

void enterStory() {
    coreState().LayerList[1] = nullptr;
    requestSong(3);
    coreState().LayerList[0] = storyLayer;
    screensState().currentScreen = Screen::story;
}

// Slot 1 already ends the list since the story page.
void startGame() {
    // In the full build the level is played.
    if (coreState().gameBuild == GameBuild::full) {
        startPlayedGame(1);
        return;
    }
    screensState().score = 0;
    requestSong(9);
    coreState().LayerList[0] = levelLayer;
    screensState().lives = 10;
    screensState().levelNumber = 1;
    screensState().currentScreen = Screen::level;
}

// The next level's replay, with the level screen's song; slot 1 ends the list.
void enterDemo() {
    startDemoReplay();
    requestSong(9);
    coreState().LayerList[0] = demoLayer;
    coreState().LayerList[1] = nullptr;
    screensState().currentScreen = Screen::demo;
}
