// Where the full game's records table is kept between games: the driver's records file, or
// memory only while the screens use no storage.
#pragma once

#include "play/records.h"

class RecordsStorage {
public:
    virtual ~RecordsStorage() = default;
    // The table, read from where it is kept at the first call.
    virtual play::RecordTable& table() = 0;
    // Keeps the records added to the table since it was read; a failure is logged and the table
    // stays in memory.
    virtual void save() = 0;
    // The records screen's line about the storage: empty, or one line saying the records are not
    // saved.
    virtual const char* notice() const = 0;
    // Forgets the table, so the next table() reads it again.
    virtual void forget() = 0;
};

// The storage the records screens use from now on; null for none (an empty table in memory).
void useRecordsStorage(RecordsStorage* storage);

// The records screens' table, and its saving, notice and forgetting, through the storage in use.
play::RecordTable& recordTable();
void saveRecordTable();
const char* recordsFileNotice();
void resetRecordTable();
