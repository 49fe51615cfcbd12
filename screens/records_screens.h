// The full game's records screens: the records table in a box, the entry of three letters for a
// game that makes the table, and the credits shown as a victory after the last level.
#pragma once

#include <cstdint>

#include "play/records.h"
#include "screens/screens_state.h"

// Their boxes are ScreensState::recordsBox, victoryBox and entryBox.

// The main menu's RECORDS item: the records screen in the full build, nothing in the others.
void menuRecords();

// The records table over the tunnel background; any newly pressed key returns to the menu.
void enterRecords();

// Keeps the finished game's record when it makes the table (see recordOffered).
void offerRecord(const play::Record& record);
bool recordOffered();

// The entry of three letters for the offered record; Enter puts it into the table, writes the
// records file and shows the records.
void enterRecordEntry();
void entryLayer(std::uint32_t* pixels, std::int32_t pitch);

// The credits after the last level; any newly pressed key goes on to the entry when a record was
// offered, else to the menu.
void enterVictory();
