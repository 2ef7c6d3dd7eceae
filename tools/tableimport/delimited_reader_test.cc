#include "tools/tableimport/delimited_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/encoding.h"
#include "tools/tableimport/testing/broken_file.h"

namespace movaro::tableimport {
namespace {

// The fields of a row, in the order of SourceRow.
std::vector<std::string> Fields(const SourceRow& row) {
  return {row.prefix, row.area_code, row.province, row.city, row.carrier, row.card_type};
}

TEST(DelimitedReaderTest, FindsColumnsByTheirHeaderInAnyOrderAndIgnoresOthers) {
  const SourceTable table = ReadDelimitedTable(
      "备注,区号,运营商,城市,省份,号段\n"
      "x,0771,电信,南宁,广西,1620000\n",
      ',');
  ASSERT_TRUE(table.problems.empty());
  ASSERT_EQ(table.rows.size(), 1u);
  EXPECT_EQ(table.rows[0].line, 2u);
  EXPECT_EQ(Fields(table.rows[0]),
            (std::vector<std::string>{"1620000", "0771", "广西", "南宁", "电信", ""}));
}

TEST(DelimitedReaderTest, ReadsEnglishHeadersInAnyCaseWithBomCrLfAndQuotes) {
  const SourceTable table = ReadDelimitedTable(
      "\xEF\xBB\xBF"
      "Phone\tPROVINCE\tCity\tISP\tCity_Code\tcard_type\r\n"
      "\r\n"
      " 1920000 \t\"广东\"\t\"广\"\"州\"\t广电\t020\t广东广电卡\r\n",
      '\t');
  ASSERT_TRUE(table.problems.empty()) << table.problems[0].message;
  ASSERT_EQ(table.rows.size(), 1u);
  EXPECT_EQ(table.rows[0].line, 3u);
  EXPECT_EQ(Fields(table.rows[0]),
            (std::vector<std::string>{"1920000", "020", "广东", "广\"州", "广电", "广东广电卡"}));
}

TEST(DelimitedReaderTest, ReadsAGbkFileAsGbk) {
  const std::string gbk =
      text::ToGbk("号码,省,市,运营商,area_code\r\n1660000,江苏,南京,联通,025\r\n");
  const SourceTable table = ReadDelimitedTable(gbk, ',');
  ASSERT_TRUE(table.problems.empty());
  ASSERT_EQ(table.rows.size(), 1u);
  EXPECT_EQ(table.rows[0].city, "南京");
  EXPECT_EQ(table.rows[0].province, "江苏");
}

// Each broken file gives one problem, at its line, by its rule.
TEST(DelimitedReaderTest, RefusesEachBrokenFileAtItsLine) {
  const std::string header = "号段,省份,城市,运营商,区号\n";
  const std::string good = "1620000,广西,南宁,电信,0771\n";
  const std::vector<testing::BrokenFile> cases = {
      {"empty file", "", 1, "column"},
      {"no area code column", "号段,省份,城市,运营商\n1620000,广西,南宁,电信\n", 1, "column"},
      {"two prefix columns", "号段,省份,城市,运营商,区号,phone\n", 1, "column"},
      {"fewer cells", header + good + "1620001,广西,南宁,电信\n", 3, "column"},
      {"more cells", header + good + "1620001,广西,南宁,电信,0771,x\n", 3, "column"},
      {"empty city", header + good + "1620001,广西, ,电信,0771\n", 3, "empty-field"},
      {"open quote", header + good + "1620001,\"广西,南宁,电信,0771\n", 3, "quote"},
      {"text after a quote", header + good + "1620001,\"广西\"x,南宁,电信,0771\n", 3, "quote"},
      // Valid UTF-8 elsewhere, so the file is UTF-8 and this line is not.
      {"invalid UTF-8", header + good + "1620001,\xFF,南宁,电信,0771\n", 3, "encoding"},
      {"invalid after a BOM", "\xEF\xBB\xBF" + header + "1620001,\xC4\xCF,南宁,电信,0771\n", 2,
       "encoding"},
  };
  for (const testing::BrokenFile& file : cases) {
    testing::ExpectTheOneProblem(ReadDelimitedTable(file.bytes, ','), file);
  }
}

// A quoted cell may run over line breaks, which it keeps; the rows after it keep the
// numbers of their own lines, and the row its first line's.
TEST(DelimitedReaderTest, KeepsLineNumbersAcrossQuotedLineBreaks) {
  const SourceTable table = ReadDelimitedTable(
      "号段,省份,城市,运营商,区号\n"
      "1620000,广西,\"南\r\n\n宁\",电信,0771\n"
      "1620001,广西,南宁,电信,0771\n"
      "1620002,广西,南宁,电信,0771,x\n",
      ',');
  ASSERT_EQ(table.rows.size(), 2u);
  EXPECT_EQ(table.rows[0].line, 2u);
  EXPECT_EQ(table.rows[0].city, "南\n\n宁");
  EXPECT_EQ(table.rows[1].line, 5u);
  ASSERT_EQ(table.problems.size(), 1u);
  EXPECT_EQ(table.problems[0].line, 6u);
  EXPECT_EQ(table.problems[0].rule, "column");
}

// A quote that does not close within 100 lines is a stray one: the lines after it are rows.
TEST(DelimitedReaderTest, AStrayQuoteHidesNoRows) {
  std::string csv = "号段,省份,城市,运营商,区号\n1620000,\"广西,南宁,电信,0771\n";
  for (int i = 1; i <= 150; ++i) csv += std::to_string(1620000 + i) + ",广西,南宁,电信,0771\n";
  const SourceTable table = ReadDelimitedTable(csv, ',');
  ASSERT_EQ(table.problems.size(), 1u);
  EXPECT_EQ(table.problems[0].line, 2u);
  EXPECT_EQ(table.problems[0].rule, "quote");
  ASSERT_EQ(table.rows.size(), 150u);
  EXPECT_EQ(table.rows[0].line, 3u);
}

// Every broken line is named, and the other rows are still read: a mark of a second file's
// start, a line of another charset, a quote left open to the end.
TEST(DelimitedReaderTest, NamesEveryBrokenLineAndReadsTheRest) {
  const SourceTable table = ReadDelimitedTable(
      "号段,省份,城市,运营商,区号\n"
      "1620000,广西,南宁,电信,0771\n"
      "\xEF\xBB\xBF"
      "1620001,广西,南宁,电信,0771\n"
      "1620002,广西,南\xFF宁,电信,0771\n"
      "1620003,广西,南宁,电信,0771\n"
      "1620004,广西,南\xC4宁,电信,0771\n"
      "1620005,\"广西,南宁,电信,0771\n"
      "1620006,广西,南宁,电信,0771\n",
      ',');
  std::vector<std::pair<std::size_t, std::string>> problems;
  for (const ImportProblem& problem : table.problems) {
    problems.emplace_back(problem.line, problem.rule);
    EXPECT_FALSE(problem.whole_file);
  }
  EXPECT_EQ(problems, (std::vector<std::pair<std::size_t, std::string>>{
                          {4, "encoding"}, {6, "encoding"}, {3, "encoding"}, {7, "quote"}}));
  EXPECT_NE(table.problems[2].message.find("byte order mark"), std::string::npos);
  ASSERT_EQ(table.rows.size(), 3u);
  EXPECT_EQ(table.rows[1].line, 5u);
  EXPECT_EQ(table.rows[2].line, 8u);
}

}  // namespace
}  // namespace movaro::tableimport
