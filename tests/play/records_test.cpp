// The records table: its order, who qualifies, and its text form with damaged files.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "play/records.h"

namespace {

using play::Record;
using play::RecordTable;

Record record(std::uint32_t score, int level, const char* letters) {
    return Record{score, level, {letters[0], letters[1], letters[2]}};
}

RecordTable fullTable() {
    RecordTable table;
    for (int i = 0; i < play::kRecordCount; ++i) {
        table.records.push_back(record(10000 - 1000 * static_cast<std::uint32_t>(i), 1 + i, "AAA"));
    }
    return table;  // 10000, 9000, ... 1000
}

TEST(Records, FormatReadsBack) {
    RecordTable table;
    table.records = {record(12345, 7, "ABC"), record(12345, 3, "XYZ"), record(50, 1, "ZZZ"), record(0, 25, "QQQ")};
    const std::string text = play::formatRecords(table);
    EXPECT_EQ(text, "# score level letters\n12345 7 ABC\n12345 3 XYZ\n50 1 ZZZ\n0 25 QQQ\n");
    const play::RecordsParse parsed = play::parseRecords(text);
    ASSERT_TRUE(parsed.ok) << parsed.reason;
    EXPECT_EQ(parsed.table.records, table.records);
}

TEST(Records, ReadsWhatIsAllowed) {
    struct GoodCase {
        const char* text;
        std::size_t count;
    };
    const GoodCase cases[] = {
        {"", 0},
        {"# only a comment\n", 0},
        {"#a\n#b\n100 2 ABC\n", 1},
        {"100 2 ABC", 1},                  // no line end at the end
        {"100 2 ABC\r\n90 1 DEF\r\n", 2},  // Windows line ends
        {"100 2 ABC\n\n\n", 1},            // blank lines at the end
        {"4294967295 25 ZZZ\n", 1},
        {"\xEF\xBB\xBF# score level letters\n100 2 ABC\n", 1},  // a byte-order mark, skipped
        {"\xEF\xBB\xBF"
         "100 2 ABC\n",
         1},
    };
    for (const GoodCase& c : cases) {
        const play::RecordsParse parsed = play::parseRecords(c.text);
        EXPECT_TRUE(parsed.ok) << '"' << c.text << "\": line " << parsed.line << ": " << parsed.reason;
        EXPECT_EQ(parsed.table.records.size(), c.count) << c.text;
    }
}

TEST(Records, DamagedTextNamesLineAndReason) {
    struct BadCase {
        const char* text;
        int line;
        const char* reason;
    };
    const BadCase cases[] = {
        {"100 2 ABC\nrubbish\n", 2, "a record is \"SCORE LEVEL LETTERS\""},
        {"100 2\n", 1, "a record is \"SCORE LEVEL LETTERS\""},
        {"-5 2 ABC\n", 1, "the score is not a number from 0 to 4294967295"},
        {"4294967296 2 ABC\n", 1, "the score is not a number from 0 to 4294967295"},
        {"0100 2 ABC\n", 1, "the score is not a number from 0 to 4294967295"},
        {"1x0 2 ABC\n", 1, "the score is not a number from 0 to 4294967295"},
        {"100 0 ABC\n", 1, "the level is not a number from 1 to 25"},
        {"100 26 ABC\n", 1, "the level is not a number from 1 to 25"},
        {"100  2 ABC\n", 1, "the level is not a number from 1 to 25"},
        {"100 2 abc\n", 1, "a record ends in exactly three letters A-Z"},
        {"100 2 ABCD\n", 1, "a record ends in exactly three letters A-Z"},
        {"100 2 AB\n", 1, "a record ends in exactly three letters A-Z"},
        {"100 2 ABC \n", 1, "a record ends in exactly three letters A-Z"},
        {"100 2 ABC\n200 2 ABC\n", 2, "a record scores more than the one before it"},
        {"100 2 ABC\n# late\n", 2, "a comment after the first record"},
        {"100 2 ABC\n\n90 2 ABC\n", 3, "text after a blank line"},
        {"10 1 AAA\n9 1 AAA\n8 1 AAA\n7 1 AAA\n6 1 AAA\n5 1 AAA\n4 1 AAA\n3 1 AAA\n2 1 AAA\n1 1 AAA\n0 1 AAA\n", 11,
         "more than ten records"},
    };
    for (const BadCase& c : cases) {
        const play::RecordsParse parsed = play::parseRecords(c.text);
        EXPECT_FALSE(parsed.ok) << c.text;
        EXPECT_EQ(parsed.line, c.line) << c.text;
        EXPECT_EQ(parsed.reason, c.reason) << c.text;
        EXPECT_TRUE(parsed.table.records.empty()) << c.text;
    }
}

TEST(Records, BinaryRubbishIsDamage) {
    const std::string text("\x89PNG\r\n\x1a\n\0\0\0", 11);
    EXPECT_FALSE(play::parseRecords(text).ok);
}

// A damaged text keeps its good records: the ten best, in order, and every other line named.
TEST(Records, SalvageKeepsTheGoodRecordsAndNamesTheBadLines) {
    struct SalvageCase {
        const char* text;
        std::vector<std::uint32_t> scores;
        std::vector<int> badLines;
    };
    const SalvageCase cases[] = {
        {"100 2 ABC\nrubbish\n90 1 DEF\n", {100, 90}, {2}},
        {"90 1 DEF\n100 2 ABC\n", {100, 90}, {}},                            // out of order: sorted
        {"100 2 ABC\n# late\n\n90 1 DEF\n100 1 GHI\n", {100, 100, 90}, {}},  // comments and blanks skipped
        {"11 1 A\n11 1 AAA\n10 1 AAA\n9 1 AAA\n8 1 AAA\n7 1 AAA\n6 1 AAA\n5 1 AAA\n4 1 AAA\n3 1 AAA\n2 1 AAA\n1 1 "
         "AAA\n",
         {11, 10, 9, 8, 7, 6, 5, 4, 3, 2},
         {1}},  // more than ten: the ten best
        {"\x89PNG\r\n\x1a\n", {}, {1, 2}},
    };
    for (const SalvageCase& c : cases) {
        const play::RecordsSalvage salvage = play::salvageRecords(c.text);
        std::vector<std::uint32_t> scores;
        for (const Record& record : salvage.table.records) {
            scores.push_back(record.score);
        }
        std::vector<int> lines;
        for (const play::BadRecordLine& bad : salvage.badLines) {
            lines.push_back(bad.line);
            EXPECT_FALSE(bad.reason.empty());
        }
        EXPECT_EQ(scores, c.scores) << c.text;
        EXPECT_EQ(lines, c.badLines) << c.text;
    }
    // Among equal scores the record on the earlier line stays first.
    const play::RecordsSalvage equal = play::salvageRecords("100 1 ABC\n100 2 DEF\n");
    ASSERT_EQ(equal.table.records.size(), 2u);
    EXPECT_EQ(equal.table.records[0].letters, (std::array<char, 3>{'A', 'B', 'C'}));
}

TEST(Records, WhoQualifies) {
    EXPECT_FALSE(play::qualifies(RecordTable{}, 0));
    EXPECT_TRUE(play::qualifies(RecordTable{}, 1));
    const RecordTable full = fullTable();
    EXPECT_FALSE(play::qualifies(full, 999));
    EXPECT_FALSE(play::qualifies(full, 1000));  // a tie with the tenth stays out: it came later
    EXPECT_TRUE(play::qualifies(full, 1001));
}

TEST(Records, InsertKeepsOrderAndTen) {
    RecordTable table = fullTable();
    EXPECT_EQ(play::insertRecord(table, record(10001, 3, "NEW")), 0);
    EXPECT_EQ(table.records.size(), 10u);
    EXPECT_EQ(table.records.back().score, 2000u);
    EXPECT_EQ(play::insertRecord(table, record(5000, 9, "TIE")), 7);  // after the earlier 5000
    EXPECT_EQ(table.records[6], record(5000, 6, "AAA"));
    EXPECT_EQ(table.records[7], record(5000, 9, "TIE"));
    EXPECT_EQ(play::insertRecord(table, record(100, 1, "LOW")), -1);
    EXPECT_EQ(table.records.size(), 10u);
    EXPECT_EQ(table.records.back().score, 3000u);

    RecordTable small;
    EXPECT_EQ(play::insertRecord(small, record(5, 1, "ONE")), 0);
    EXPECT_EQ(play::insertRecord(small, record(5, 1, "TWO")), 1);
    EXPECT_EQ(play::insertRecord(small, record(0, 1, "NIL")), -1);
}

}  // namespace
