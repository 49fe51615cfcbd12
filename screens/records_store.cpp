// The records table and its file: read once, set aside when damaged, written atomically.
#include "screens/records_store.h"

#include <optional>
#include <string>

#include "app/event_log.h"
#include "platform/platform.h"

namespace {

std::optional<play::RecordTable> table;
// False when the file could be neither read nor set aside: writing would destroy what it holds.
bool fileWritable = true;

play::RecordTable loadTable() {
    platform::RecordsFile* file = platform::recordsFile();
    if (file == nullptr) {
        return {};
    }
    std::string text;
    switch (file->read(text)) {
    case platform::RecordsRead::missing:
        return {};
    case platform::RecordsRead::failed:
        logPrintf("records file %s cannot be read; records are kept in memory only\r\n", file->path().c_str());
        fileWritable = false;
        return {};
    case platform::RecordsRead::read:
        break;
    }
    play::RecordsParse parsed = play::parseRecords(text);
    if (parsed.ok) {
        return std::move(parsed.table);
    }
    if (file->keepAsDamaged()) {
        logPrintf("records file %s is damaged (line %d: %s); kept as %s.bad, a new table begun\r\n",
                  file->path().c_str(), parsed.line, parsed.reason.c_str(), file->path().c_str());
    } else {
        logPrintf("records file %s is damaged (line %d: %s) and cannot be set aside; records are kept in memory only\r\n",
                  file->path().c_str(), parsed.line, parsed.reason.c_str());
        fileWritable = false;
    }
    return {};
}

}  // namespace

play::RecordTable& recordTable() {
    if (!table) {
        table = loadTable();
    }
    return *table;
}

void saveRecordTable() {
    platform::RecordsFile* file = platform::recordsFile();
    if (file == nullptr || !fileWritable) {
        return;
    }
    if (!file->writeTemporary(play::formatRecords(recordTable())) || !file->replaceWithTemporary()) {
        logPrintf("records file %s cannot be written; records are kept in memory only\r\n", file->path().c_str());
    }
}

void resetRecordTable() {
    table.reset();
    fileWritable = true;
}
