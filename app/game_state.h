// Setting the game's process-wide records back to their start state.
#pragma once

// Sets every process-wide record of the game (frame loop, keyboard, screens, tables, music,
// event log, build and the current App and sound engine) back to what it holds when the process
// starts: zero-filled, except the records that start with fixed contents (the title letters, the
// menu boxes, the glyph drawer, the log's "not calibrated" divisor). Call it only while no game
// thread runs.
void resetGameState();
