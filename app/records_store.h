// The full game's records table, read from and written to the records file through the platform.
#pragma once

#include <optional>
#include <vector>

#include "play/records.h"
#include "screens/records_storage.h"

// The records kept in the platform's records file (none: in memory only). The game's storage
// while appMain runs.
class FileRecords final : public RecordsStorage {
public:
    // The table, read from the records file at the first call. A missing file gives an empty
    // table; a damaged one is logged, set aside as its ".bad" file and its good records are the
    // new table; a file that cannot be read is logged and left alone, and the table is then kept
    // in memory only.
    play::RecordTable& table() override;

    // Writes the records added to the table since the file was read: under the file's lock the
    // file is read again, the new records are put into its table as it is now (another game may
    // have written since), and that table is written to a temporary file and renamed over the old
    // one; the table in memory becomes it. A failure is logged; the table stays in memory.
    void save() override;

    // Empty, or one line saying the records are not saved (the file could not be read or written).
    const char* notice() const override;

    // Forgets the table, so the next table() reads the file again.
    void forget() override;

private:
    play::RecordTable load();

    std::optional<play::RecordTable> table_;
    // The records as the file held them when last read or written: what the table holds beyond
    // them are the records this game has yet to write.
    std::vector<play::Record> written_;
    // True when the file could not be read or written; the records screen says so.
    bool trouble_ = false;
};
