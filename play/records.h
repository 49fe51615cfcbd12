// The records table: the ten best games (score, level reached, three letters) and its text form.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace play {

inline constexpr int kRecordCount = 10;

struct Record {
    std::uint32_t score = 0;
    int level = 1;                               // the level reached, 1..25
    std::array<char, 3> letters{'A', 'A', 'A'};  // A-Z
    bool operator==(const Record&) const = default;
};

// At most kRecordCount records, best first: by score, descending; on equal scores the earlier
// record first.
struct RecordTable {
    std::vector<Record> records;
};

// The text form: comment lines beginning with '#' may stand before the first record; then one
// record a line, "SCORE LEVEL LETTERS" with single spaces (for example "12345 7 ABC"); lines end in
// "\n" (or "\r\n"); blank lines only at the end; a UTF-8 byte-order mark at the start is skipped. A text that breaks
// any of this, holds more than ten records or holds them out of order is damaged: the result names the line and the
// reason.
struct RecordsParse {
    bool ok = false;
    RecordTable table;
    int line = 0;  // counted from 1; 0 when ok
    std::string reason;
};
RecordsParse parseRecords(std::string_view text);

// What a damaged text still holds: its records, the ten best of them best first (among equal
// scores the one on the earlier line first), and every line that is neither a record, a comment
// nor blank, with the reason.
struct BadRecordLine {
    int line = 0;
    std::string reason;
};
struct RecordsSalvage {
    RecordTable table;
    std::vector<BadRecordLine> badLines;
};
RecordsSalvage salvageRecords(std::string_view text);

// The text form of a table, with one comment line first; parseRecords reads it back.
std::string formatRecords(const RecordTable& table);

// True when a game with this score makes the table (a score above 0 that beats the tenth, or any
// score above 0 while the table has room).
bool qualifies(const RecordTable& table, std::uint32_t score);

// Puts the record in its place (after the records with an equal score) and drops an eleventh.
// Gives its position 0..9, or -1 when it does not qualify (the table is unchanged).
int insertRecord(RecordTable& table, const Record& record);

}  // namespace play
