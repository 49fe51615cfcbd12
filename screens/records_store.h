// The full game's records table, read from and written to the records file through the platform.
#pragma once

#include "play/records.h"

// The table, read from the records file at the first call. A missing file gives an empty table;
// a damaged one is logged, set aside as its ".bad" file and its good records are the new table; a
// file that cannot be read is logged and left alone, and the table is then kept in memory only.
play::RecordTable& recordTable();

// Writes the records added to the table since the file was read: under the file's lock the file
// is read again, the new records are put into its table as it is now (another game may have
// written since), and that table is written to a temporary file and renamed over the old one; the
// table in memory becomes it. A failure is logged; the table stays in memory.
void saveRecordTable();

// The records screen's line about the file: empty, or one line saying the records are not saved
// (the file could not be read or written).
const char* recordsFileNotice();

// Forgets the table, so the next recordTable() reads the file again (for tests).
void resetRecordTable();
