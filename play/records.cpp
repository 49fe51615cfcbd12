// The records table and its text form.
#include "play/records.h"

#include <charconv>

namespace play {

namespace {

RecordsParse damaged(int line, std::string reason) {
    RecordsParse result;
    result.line = line;
    result.reason = std::move(reason);
    return result;
}

// A decimal number of digits only, or false.
bool readNumber(std::string_view text, std::uint64_t limit, std::uint64_t& value) {
    if (text.empty() || text.size() > 10 || (text.size() > 1 && text[0] == '0')) {
        return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && value <= limit;
}

// The record on one line (without its line end), or the reason it is none.
const char* readRecord(std::string_view line, Record& record) {
    const std::size_t firstSpace = line.find(' ');
    const std::size_t secondSpace =
        firstSpace == std::string_view::npos ? std::string_view::npos : line.find(' ', firstSpace + 1);
    if (secondSpace == std::string_view::npos) {
        return "a record is \"SCORE LEVEL LETTERS\"";
    }
    const std::string_view scoreText = line.substr(0, firstSpace);
    const std::string_view levelText = line.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    const std::string_view letters = line.substr(secondSpace + 1);
    std::uint64_t value = 0;
    if (!readNumber(scoreText, UINT32_MAX, value)) {
        return "the score is not a number from 0 to 4294967295";
    }
    record.score = static_cast<std::uint32_t>(value);
    if (!readNumber(levelText, 25, value) || value < 1) {
        return "the level is not a number from 1 to 25";
    }
    record.level = static_cast<int>(value);
    if (letters.size() != 3) {
        return "a record ends in exactly three letters A-Z";
    }
    for (std::size_t i = 0; i < 3; ++i) {
        if (letters[i] < 'A' || letters[i] > 'Z') {
            return "a record ends in exactly three letters A-Z";
        }
        record.letters[i] = letters[i];
    }
    return nullptr;
}

// Calls visit(number, line) for every line, without its line end; a UTF-8 byte-order mark at the
// start is no part of the first line.
template <typename Visit>
bool forEachLine(std::string_view text, Visit visit) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::size_t position = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    int number = 0;
    while (position < text.size()) {
        std::size_t end = text.find('\n', position);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(position, end - position);
        position = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (!visit(number, line)) {
            return false;
        }
    }
    return true;
}

}  // namespace

RecordsParse parseRecords(std::string_view text) {
    RecordsParse result;
    bool blankSeen = false;
    const bool whole = forEachLine(text, [&](int number, std::string_view line) {
        if (line.empty()) {
            blankSeen = true;
            return true;
        }
        if (blankSeen) {
            result = damaged(number, "text after a blank line");
            return false;
        }
        if (line.front() == '#') {
            if (!result.table.records.empty()) {
                result = damaged(number, "a comment after the first record");
                return false;
            }
            return true;
        }
        Record record;
        if (const char* reason = readRecord(line, record)) {
            result = damaged(number, reason);
            return false;
        }
        if (result.table.records.size() == static_cast<std::size_t>(kRecordCount)) {
            result = damaged(number, "more than ten records");
            return false;
        }
        if (!result.table.records.empty() && result.table.records.back().score < record.score) {
            result = damaged(number, "a record scores more than the one before it");
            return false;
        }
        result.table.records.push_back(record);
        return true;
    });
    result.ok = whole;
    return result;
}

RecordsSalvage salvageRecords(std::string_view text) {
    RecordsSalvage result;
    forEachLine(text, [&](int number, std::string_view line) {
        if (line.empty() || line.front() == '#') {
            return true;
        }
        Record record;
        if (const char* reason = readRecord(line, record)) {
            result.badLines.push_back(BadRecordLine{number, reason});
        } else {
            insertRecord(result.table, record);
        }
        return true;
    });
    return result;
}

std::string formatRecords(const RecordTable& table) {
    std::string text = "# score level letters\n";
    for (const Record& record : table.records) {
        text += std::to_string(record.score);
        text += ' ';
        text += std::to_string(record.level);
        text += ' ';
        text.append(record.letters.data(), record.letters.size());
        text += '\n';
    }
    return text;
}

bool qualifies(const RecordTable& table, std::uint32_t score) {
    if (score == 0) {
        return false;
    }
    return table.records.size() < static_cast<std::size_t>(kRecordCount) || table.records.back().score < score;
}

int insertRecord(RecordTable& table, const Record& record) {
    if (!qualifies(table, record.score)) {
        return -1;
    }
    std::size_t place = 0;
    while (place < table.records.size() && table.records[place].score >= record.score) {
        ++place;
    }
    table.records.insert(table.records.begin() + static_cast<std::ptrdiff_t>(place), record);
    if (table.records.size() > static_cast<std::size_t>(kRecordCount)) {
        table.records.pop_back();
    }
    return static_cast<int>(place);
}

}  // namespace play
