// The records storage the screens use, or a table in memory while there is none.
#include "screens/records_storage.h"

#include <optional>

namespace {

// No storage: the table lives in memory only, empty at first, and nothing is said about it.
class MemoryRecords final : public RecordsStorage {
public:
    play::RecordTable& table() override { return table_; }
    void save() override {}
    const char* notice() const override { return ""; }
    void forget() override { table_ = {}; }

private:
    play::RecordTable table_;
};

MemoryRecords memoryRecords;
RecordsStorage* storage = &memoryRecords;

}  // namespace

void useRecordsStorage(RecordsStorage* used) {
    storage = used != nullptr ? used : &memoryRecords;
}

play::RecordTable& recordTable() {
    return storage->table();
}

void saveRecordTable() {
    storage->save();
}

const char* recordsFileNotice() {
    return storage->notice();
}

void resetRecordTable() {
    storage->forget();
}
