// The records table and its file: read once, salvaged when damaged, and every new record merged
// under the file's lock into the table as the file holds it then, so that games that end at the
// same time keep each other's records.
#include "app/records_store.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/event_log.h"
#include "platform/platform.h"

namespace {

const char* readProblem(platform::RecordsRead result) {
    switch (result) {
    case platform::RecordsRead::notAFile:
        return "is not a regular file";
    case platform::RecordsRead::tooLarge:
        return "is larger than 65536 bytes";
    default:
        return "cannot be read";
    }
}

// Reads the file's table, under the lock; a damaged file is logged line by line, kept as its
// ".bad" file, and its good records written as the table. Empty when the file cannot be read.
std::optional<play::RecordTable> readFileTable(platform::RecordsFile& file) {
    const std::string path = file.path();
    std::string text;
    const platform::RecordsRead result = file.read(text);
    if (result == platform::RecordsRead::missing) {
        return play::RecordTable{};
    }
    if (result != platform::RecordsRead::read) {
        logPrintf("records file %s %s; records are kept in memory only\r\n", path.c_str(), readProblem(result));
        return std::nullopt;
    }
    const play::RecordsParse parsed = play::parseRecords(text);
    if (parsed.ok) {
        return parsed.table;
    }
    play::RecordsSalvage salvage = play::salvageRecords(text);
    if (!file.keepAsDamaged()) {
        logPrintf(
            "records file %s is damaged (line %d: %s) and cannot be set aside; records are kept in memory only\r\n",
            path.c_str(), parsed.line, parsed.reason.c_str());
        return std::nullopt;
    }
    logPrintf("records file %s is damaged (line %d: %s); kept as %s.bad, its %d good records are the new table\r\n",
              path.c_str(), parsed.line, parsed.reason.c_str(), path.c_str(),
              static_cast<int>(salvage.table.records.size()));
    for (const play::BadRecordLine& bad : salvage.badLines) {
        if (bad.line != parsed.line) {
            logPrintf("records file %s.bad: line %d left out (%s)\r\n", path.c_str(), bad.line, bad.reason.c_str());
        }
    }
    if (!salvage.table.records.empty() &&
        (!file.writeTemporary(play::formatRecords(salvage.table)) || !file.replaceWithTemporary())) {
        logPrintf("records file %s cannot be written; records are kept in memory only\r\n", path.c_str());
    }
    return std::move(salvage.table);
}

// The records of the table that the file did not hold.
std::vector<play::Record> recordsNotWritten(const play::RecordTable& current,
                                            const std::vector<play::Record>& written) {
    std::vector<play::Record> known = written;
    std::vector<play::Record> added;
    for (const play::Record& record : current.records) {
        const auto found = std::find(known.begin(), known.end(), record);
        if (found != known.end()) {
            known.erase(found);
        } else {
            added.push_back(record);
        }
    }
    return added;
}

}  // namespace

play::RecordTable FileRecords::load() {
    platform::RecordsFile* file = platform::recordsFile();
    if (file == nullptr) {
        return {};
    }
    if (file->path().empty()) {
        logPrintf(
            "no place for the records file (neither XDG_DATA_HOME nor HOME is set); records are kept in "
            "memory only\r\n");
        trouble_ = true;
        return {};
    }
    const bool locked = file->lock();
    std::optional<play::RecordTable> read;
    if (locked) {
        read = readFileTable(*file);
        file->unlock();
    } else {
        logPrintf("records file %s cannot be locked; records are kept in memory only\r\n", file->path().c_str());
    }
    trouble_ = !read;
    if (!read) {
        return {};
    }
    written_ = read->records;
    return std::move(*read);
}

play::RecordTable& FileRecords::table() {
    if (!table_) {
        table_ = load();
    }
    return *table_;
}

void FileRecords::save() {
    platform::RecordsFile* file = platform::recordsFile();
    if (file == nullptr || file->path().empty()) {
        return;
    }
    const std::vector<play::Record> added = recordsNotWritten(table(), written_);
    if (!file->lock()) {
        logPrintf("records file %s cannot be locked; records are kept in memory only\r\n", file->path().c_str());
        trouble_ = true;
        return;
    }
    std::optional<play::RecordTable> merged = readFileTable(*file);
    if (merged) {
        for (const play::Record& record : added) {
            play::insertRecord(*merged, record);
        }
        if (file->writeTemporary(play::formatRecords(*merged)) && file->replaceWithTemporary()) {
            written_ = merged->records;
            *table_ = std::move(*merged);
            trouble_ = false;
        } else {
            logPrintf("records file %s cannot be written; records are kept in memory only\r\n", file->path().c_str());
            trouble_ = true;
        }
    } else {
        trouble_ = true;
    }
    file->unlock();
}

const char* FileRecords::notice() const {
    // One line in red, no wider than a record's line, so the box keeps its width and fits the screen.
    return trouble_ ? "\n\x10\x80\x80\xFFRECORDS NOT SAVED\x13" : "";
}

void FileRecords::forget() {
    table_.reset();
    written_.clear();
    trouble_ = false;
}
