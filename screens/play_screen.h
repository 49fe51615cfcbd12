// The full game's level layer: the played level drawn from the PlayState, its keys, and the end of
// a game.
#pragma once

#include <cstdint>
#include <string>

#include "play/play_state.h"
#include "screens/screens_state.h"

// ScreensState::playState is the game being played; it keeps its last state when the game ends.
// When ScreensState::firstPlayedLevel is not 0, the first screen of the run is a new game on
// that level instead of the main menu (gamesim's --start-level); enterMenu takes it once.

// A new game on the given level (1..25): score 0, 10 lives, the level's song, the play layer.
void startPlayedGame(std::uint32_t level);

// One frame of the played level: keys, one advance of the rules by the clock's delta, the picture.
void playLayer(std::uint32_t* pixels, std::int32_t pitch);

// Draws a played level's picture from a play state: frame, panel, grid and figures.
void drawPlayedLevel(std::uint32_t* pixels, std::int32_t pitch, const play::PlayState& state);

// A line of large text across the grid on a darkened band 40 pixels high from `top` (the middle
// of the grid unless told otherwise).
void drawBanner(std::uint32_t* pixels, std::int32_t pitch, const char* text, int top = 220);

// The state line of a drawn frame (gamesim's --state).
std::string playStateLine(std::uint32_t frame);
