// The screen changes: each rewrites LayerList slots, asks for the screen's song and, for the menu
// screens, picks the box the menu layer shows. Every screen may ask for them; they are carried out
// in screens/screen_flow.cpp, which knows the screens' layers.
#pragma once

void enterMenu();
void enterCredits();
void enterStory();
void startGame();
// The full game's demo: a level played from its built-in solution.
void enterDemo();
