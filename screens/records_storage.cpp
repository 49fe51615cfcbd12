// The records storage the screens use, or a table in memory while there is none.
#include "screens/records_storage.h"

#include "screens/screens_state.h"

// No storage: the table lives in memory only (ScreensState::memoryRecordTable), empty at first,
// and nothing is said about it.

void useRecordsStorage(RecordsStorage* used) {
    screensState().recordsStorage = used;
}

play::RecordTable& recordTable() {
    ScreensState& screens = screensState();
    return screens.recordsStorage != nullptr ? screens.recordsStorage->table() : screens.memoryRecordTable;
}

void saveRecordTable() {
    if (RecordsStorage* storage = screensState().recordsStorage) {
        storage->save();
    }
}

const char* recordsFileNotice() {
    RecordsStorage* storage = screensState().recordsStorage;
    return storage != nullptr ? storage->notice() : "";
}

void resetRecordTable() {
    ScreensState& screens = screensState();
    if (screens.recordsStorage != nullptr) {
        screens.recordsStorage->forget();
    } else {
        screens.memoryRecordTable = {};
    }
}
