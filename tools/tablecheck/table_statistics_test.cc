/*
 * Checks the counter and its printout on small tables written as UTF-8 lines. Count turns each
 * line into GBK, parses it and feeds it to a StatisticsCounter, so expected line lengths are GBK
 * bytes and expected provinces are GBK strings, while carrier words are UTF-8. The printing test
 * compares the whole text, which also fixes the order of the sections.
 */
#include "tools/tablecheck/table_statistics.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "text/encoding.h"
#include "tools/record/prefix_record.h"

namespace movaro::tablecheck {
namespace {

using text::ToGbk;

// Returns the figures of `lines` (UTF-8, without line ends) in a file of `file_bytes` bytes.
TableStatistics Count(const std::vector<std::string>& lines, std::size_t file_bytes = 0) {
  StatisticsCounter counter;
  for (const std::string& line : lines) {
    const std::string gbk = ToGbk(line);
    const std::optional<record::PrefixRecord> record = record::ParsePrefixRecord(gbk);
    EXPECT_TRUE(record) << line;
    // The expectation above does not stop the test, so a line that failed to parse is skipped here
    // rather than read through an empty optional. The length is taken from the GBK text, where a
    // Chinese character has two bytes.
    if (record) counter.Add(*record, gbk.size());
  }
  return counter.Statistics(file_bytes);
}

TEST(StatisticsCounterTest, CountsTheRecordsDistinctValuesAndLineLengths) {
  // The second and third records differ only in their prefix, so five records give four
  // combinations and four card types. The last one still counts under its province, 青海, although
  // its carrier is "?".
  const TableStatistics s = Count(
      {"1300000,010,北京市,北京市,北京联通GSM卡", "1300001,0519,江苏省,常州市,江苏联通如意通卡",
       "1300002,0519,江苏省,常州市,江苏联通如意通卡", "1330000,0971,青海,西宁,青海电信CDMA卡",
       // a card type of another province: no carrier word to count it under
       "1330001,0971,青海,西宁,北京电信CDMA卡"},
      1234);
  EXPECT_EQ(s.records, 5u);
  EXPECT_EQ(s.bytes, 1234u);
  EXPECT_EQ(s.per_block, (std::map<std::string, std::size_t>{{"130", 3}, {"133", 2}}));
  EXPECT_EQ(s.per_carrier,
            (std::map<std::string, std::size_t>{{"联通", 3}, {"电信", 1}, {"?", 1}}));
  EXPECT_EQ(s.per_province, (std::vector<std::pair<std::string, std::size_t>>{
                                {ToGbk("北京市"), 1}, {ToGbk("江苏省"), 2}, {ToGbk("青海"), 2}}));
  EXPECT_EQ(s.area_codes, 3u);
  EXPECT_EQ(s.cities, 3u);
  EXPECT_EQ(s.card_types, 4u);
  EXPECT_EQ(s.combinations, 4u);
  // The fourth and fifth lines have 37 bytes: 7 + 4 + 4 + 4 for the first four fields, 14 for the
  // card type and 4 commas. The second and third have 43.
  EXPECT_EQ(s.min_line, 37u);
  EXPECT_EQ(s.max_line, 43u);
  EXPECT_EQ(s.per_line_length, (std::map<std::size_t, std::size_t>{{37, 2}, {39, 1}, {43, 2}}));
}

TEST(StatisticsCounterTest, ATableWithoutRecordsHasNoLineLengths) {
  // The file size is handed over separately from the records, so it is reported even when there
  // are none.
  const TableStatistics s = Count({}, 5);
  EXPECT_EQ(s.records, 0u);
  EXPECT_EQ(s.bytes, 5u);
  EXPECT_EQ(s.min_line, 0u);
  EXPECT_EQ(s.max_line, 0u);
}

// Labels are padded by the columns they take on a terminal, two for each Chinese character,
// so the figures line up; large counts are grouped in thousands.
TEST(PrintStatisticsTest, PrintsTheFileOwnFiguresInAlignedColumns) {
  TableStatistics s = Count(
      {"1300000,010,北京市,北京市,北京联通GSM卡", "1300771,0971,青海,西宁,青海联通GSM卡"}, 77);
  // Overwriting the count shows the grouping without a million records; the other figures still
  // come from the two lines. "records" takes 7 columns, so 33 spaces fill the label to 40, and 3
  // more put the 9 characters of 1,234,567 at the right of the 12 for figures.
  s.records = 1234567;
  std::ostringstream out;
  PrintStatistics(out, "t.txt", s);
  EXPECT_EQ(out.str(),
            "Figures of t.txt\n"
            "records                                    1,234,567\n"
            "bytes                                             77\n"
            "distinct area codes                                2\n"
            "distinct cities                                    2\n"
            "distinct card types                                2\n"
            "distinct area code/province/city/card              2\n"
            "shortest line (bytes without CR LF)               36\n"
            "longest line (bytes without CR LF)                39\n"
            "lines by length (bytes without CR LF)\n"
            "  36                                               1\n"
            "  39                                               1\n"
            "records per carrier word\n"
            "  联通                                             2\n"
            "records per block\n"
            "  130                                              2\n"
            "records per province (in order of first occurrence)\n"
            "  北京市                                           1\n"
            "  青海                                             1\n");
}

}  // namespace
}  // namespace movaro::tablecheck
