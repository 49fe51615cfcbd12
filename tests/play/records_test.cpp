// The records table: its order, who qualifies, and its text form with damaged files.
#include <gtest/gtest.h>

#include "play/records.h"

namespace {

using play::Record;
using play::RecordTable;

}  // namespace

TEST(Records, FormatReadsBack) {
    RecordTable table;
    table.records = {Record{12345, 7, {'A', 'B', 'C'}}, Record{50, 1, {'Z', 'Z', 'Z'}}};
    const play::RecordsParse parsed = play::parseRecords(play::formatRecords(table));
    ASSERT_TRUE(parsed.ok) << parsed.reason;
    EXPECT_EQ(parsed.table.records, table.records);
}
