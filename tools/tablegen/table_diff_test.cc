#include "tools/tablegen/table_diff.h"

#include <gtest/gtest.h>

#include <string>

#include "tools/tablegen/table_coverage.h"

namespace movaro::tablegen {
namespace {

// Returns the records of `bytes`, failing the test when a line is no record.
RecordsByPrefix Records(const std::string& bytes) {
  std::size_t bad_line = 0;
  std::optional<RecordsByPrefix> records = ParseTableRecords(bytes, bad_line);
  EXPECT_TRUE(records) << "line " << bad_line;
  return records.value_or(RecordsByPrefix{});
}

TEST(TableDiffTest, ReportsAddedRemovedAndChangedPrefixesPerBlock) {
  const RecordsByPrefix old_records = Records(
      "1300000,010,A,A,AGSM\r\n1300001,0852,B,C,BGSM\r\n1300002,0852,B,C,BGSM\r\n"
      "1340000,010,A,A,AGSM\r\n1350000,010,A,A,AGSM\r\n");
  const RecordsByPrefix new_records = Records(
      "1300000,010,A,A,AGSM\r\n1300001,0851,B,C,BGSM\r\n1300002,0851,B,C,BGSM\r\n"
      "1350000,010,A,A,AGSM\r\n1769530,0851,B,C,BX\r\n");
  EXPECT_EQ(FormatTableDiff(DiffTables(old_records, new_records), old_records, new_records, 1),
            "block 130: 0 added, 0 removed, 2 changed\n"
            "  ~ 1300001: 0852,B,C,BGSM -> 0851,B,C,BGSM\n"
            "block 134: 0 added, 1 removed, 0 changed\n"
            "  - 1340000,010,A,A,AGSM\n"
            "block 176: 1 added, 0 removed, 0 changed\n"
            "  + 1769530,0851,B,C,BX\n"
            "in all: 1 added, 1 removed, 2 changed (5 records before, 5 after)\n");
  EXPECT_TRUE(DiffTables(new_records, new_records).empty());

  std::size_t bad_line = 0;
  EXPECT_FALSE(ParseTableRecords("1300000,010,A,A,AGSM\r\n130000,010,A,A,A\r\n", bad_line));
  EXPECT_EQ(bad_line, 2u);
}

TEST(TableCoverageTest, CountsRecordsPerBlockAndNamesTheEmptyBlocks) {
  std::string bytes;
  for (const char* prefix : {"1300000", "1300001", "1390000", "1500000", "1990000"}) {
    bytes += std::string(prefix) + ",010,A,A,A\r\n";
  }
  EXPECT_EQ(FormatCoverage(Records(bytes)),
            "block 130: 2 records (0%)\n"
            "block 139: 1 records (0%)\n"
            "block 150: 1 records (0%)\n"
            "block 199: 1 records (0%)\n"
            "no records: 131-138 140-149 151-198\n"
            "in all: 5 records in 4 blocks\n");
}

}  // namespace
}  // namespace movaro::tablegen
