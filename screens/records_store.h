// The full game's records table, read from and written to the records file through the platform.
#pragma once

#include "play/records.h"

// The table, read from the records file at the first call. A missing file gives an empty table;
// a damaged one is logged, set aside as its ".bad" file and an empty table begun; a file that
// cannot be read is logged and left alone, and the table is then kept in memory only.
play::RecordTable& recordTable();

// Writes the table to the records file: a temporary file first, then renamed over the old one.
// A failure is logged; the table stays in memory.
void saveRecordTable();

// Forgets the table, so the next recordTable() reads the file again (for tests).
void resetRecordTable();
