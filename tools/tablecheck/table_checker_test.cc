#include "tools/tablecheck/table_checker.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "text/encoding.h"
#include "tools/record/table_file_io.h"

namespace movaro::tablecheck {
namespace {

using text::ToGbk;

// Returns the bytes of a file, failing the test when it cannot be read.
std::string ReadFile(const std::string& path) {
  std::optional<std::string> bytes = record::ReadFileBytes(path);
  EXPECT_TRUE(bytes) << path;
  return bytes.value_or("");
}

// Returns the GBK table made of `lines`, each ended by CR LF.
std::string Table(const std::vector<std::string>& lines) {
  std::string table;
  for (const std::string& line : lines) table += ToGbk(line) + "\r\n";
  return table;
}

// Returns the rules that `result` names.
std::set<std::string> Rules(const CheckResult& result) {
  std::set<std::string> rules;
  for (const Violation& violation : result.violations) rules.insert(violation.rule);
  return rules;
}

TEST(ShippedTableTest, PassesTheCheckAndHoldsTheFixedRows) {
  const std::string table = ReadFile(MOVARO_TABLE_PATH);
  const CheckResult result = CheckTable(table);
  // Lists the kept violations one by one, so that a failure shows where the table is wrong and not
  // just how many lines are.
  for (const Violation& v : result.violations)
    ADD_FAILURE() << v.line << ": " << v.rule << ": " << v.message;
  EXPECT_EQ(result.violation_count, 0u);

  for (const char* row : {
           "1300001,0519,江苏省,常州市,江苏联通如意通卡",
           "1300771,0971,青海,西宁,青海联通GSM卡",
           "1301298,0531,山东省,济南市,山东联通青春物语校园卡",
           "1303002,0451,黑龙江省,哈尔滨市,黑龙江联通校园亲情卡",
           "1382214,020,广东省,广州市,广东移动一卡双号副号卡",
           "1393939,0393,河南省,濮阳市,河南移动全球通卡",
       }) {
    // The LF before and the CR LF after make this a match of a whole line, not of a part of one.
    // The first line has no LF before it, so it is checked with starts_with below.
    EXPECT_NE(table.find("\n" + ToGbk(row) + "\r\n"), std::string::npos) << row;
  }
  EXPECT_TRUE(table.starts_with(ToGbk("1300000,010,北京市,北京市,北京联通GSM卡\r\n1300001,")));
  EXPECT_TRUE(table.ends_with("\n" + ToGbk("1899999,0991,新疆,乌鲁木齐,新疆电信CDMA卡\r\n")));
  // Searched as bare digits in the whole text, so a hit inside another field or across a longer
  // number would fail too.
  for (const char* absent : {"1300002", "1300003", "1300004", "1300005", "1540000"}) {
    EXPECT_EQ(table.find(absent), std::string::npos) << absent;
  }
}

// The table of every block, which the all-blocks edition embeds, passes the check with the
// relaxations of --all-blocks, holds the fixed rows and locates blocks beyond the 22.
TEST(ShippedTableTest, TheTableOfEveryBlockPassesTheCheck) {
  const std::string table = ReadFile(MOVARO_ALL_BLOCKS_TABLE_PATH);
  const CheckResult result = CheckTable(table, {.all_blocks = true});
  for (const Violation& v : result.violations)
    ADD_FAILURE() << v.line << ": " << v.rule << ": " << v.message;
  EXPECT_EQ(result.violation_count, 0u);
  EXPECT_TRUE(table.starts_with(ToGbk("1300000,010,北京市,北京市,北京联通GSM卡\r\n1300001,")));
  // The second row needs the relaxed check: 187 is not among the 22 blocks, and 安徽移动卡 has no brand
  // between the carrier word and 卡.
  for (const char* row :
       {"1393939,0393,河南省,濮阳市,河南移动全球通卡", "1871234,0564,安徽省,六安市,安徽移动卡"}) {
    EXPECT_NE(table.find("\n" + ToGbk(row) + "\r\n"), std::string::npos) << row;
  }
}

// Each fixture breaks one rule once; valid.txt breaks none.
TEST(TableCheckerTest, NamesTheRuleThatAFixtureBreaks) {
  struct Case {
    const char* file;
    const char* rule;  // null: the file passes
    std::size_t line;
  };
  for (const Case& c : {
           Case{"valid.txt", nullptr, 0},
           Case{"fifty_byte_line.txt", "line-length", 3},
           Case{"nul_byte.txt", "nul", 2},
           Case{"empty_field.txt", "empty-field", 2},
           Case{"descending_prefix.txt", "order", 3},
           Case{"six_digit_run.txt", "digit-run", 2},
           Case{"lone_lf.txt", "line-end", 2},
           Case{"bad_gbk_pair.txt", "encoding", 3},
           Case{"fifth_comma.txt", "fields", 2},
           Case{"old_city_name.txt", "division", 3},
       }) {
    SCOPED_TRACE(c.file);
    const CheckResult result = CheckTable(ReadFile(std::string(MOVARO_TESTDATA_DIR "/") + c.file));
    if (c.rule == nullptr) {
      EXPECT_EQ(result.violation_count, 0u);
      // Three records show that the file was read and parsed; a count of zero violations alone
      // would not say how much was checked.
      EXPECT_EQ(result.statistics.records, 3u);
      continue;
    }
    ASSERT_EQ(result.violations.size(), 1u) << result.violations.front().rule;
    EXPECT_EQ(result.violations.front().rule, c.rule);
    EXPECT_EQ(result.violations.front().line, c.line);
  }
}

// Rules that need more than one record, and the rules that --all-blocks relaxes.
TEST(TableCheckerTest, ChecksAcrossRecordsAndRelaxesOnlyTheBlockDomains) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::set<std::string> rules;             // of the default check
    std::set<std::string> all_blocks_rules;  // with --all-blocks
  };
  // A valid first record that later lines contradict: it ties the city 北京市 to the province 北京市 and
  // area code 010, and prefixes 1300xxx to 联通.
  const std::string beijing = "1300000,010,北京市,北京市,北京联通GSM卡";
  // Some cases depend on which checks are skipped. The province 北京 lacks its 市, so it is none of
  // the 31 and neither the division nor the card type is checked; 0219 fails because a four-digit
  // code needs 3 to 9 after the 0. The card type without a brand is refused before its carrier is
  // compared. The wrong carrier word is found in two ways: by default against the block's fixed
  // word, with all blocks against the first record of 1300xxx.
  for (const Case& c : std::vector<Case>{
           {"a city under two provinces",
            {beijing, "1300001,0519,江苏省,北京市,江苏联通GSM卡"},
            {"city-province", "division"},
            {"city-province", "division"}},
           {"names that were changed or abolished, and a city of another province",
            {beijing, "1300001,0710,湖北省,襄樊市,湖北联通GSM卡",
             "1300002,0565,安徽省,巢湖市,安徽联通GSM卡",
             "1300003,0519,江苏省,杭州市,江苏联通GSM卡"},
            {"division"},
            {"division"}},
           {"a city with two area codes",
            {beijing, "1300001,0519,北京市,北京市,北京联通GSM卡"},
            {"city-area-code"},
            {"city-area-code"}},
           {"a block outside the 22 without a brand",
            {beijing, "1450000,010,北京市,北京市,北京联通卡",
             "1920000,010,北京市,北京市,北京广电卡"},
            {"prefix", "card-type"},
            {}},
           {"a carrier word that is not the block's",
            {beijing, "1300001,010,北京市,北京市,北京移动GSM卡"},
            {"carrier"},
            {"carrier"}},
           {"a card type of another province",
            {"1300000,010,北京市,北京市,天津联通GSM卡"},
            {"card-type"},
            {"card-type"}},
           {"a telecom card type that is not CDMA",
            {"1330000,010,北京市,北京市,北京电信GSM卡"},
            {"card-type"},
            {}},
           {"a province and an area code outside their domains",
            {"1300000,0219,北京,北京市,北京联通GSM卡"},
            {"province", "area-code"},
            {"province", "area-code"}},
           {"a one-character city and an ASCII letter outside the allowed set",
            {"1300000,010,北京市,京,北京联通GSMx卡"},
            {"city", "ascii"},
            {"city", "ascii"}},
           {"a lead byte that takes the CR, and a last line without CR LF",
            {},
            {"encoding", "card-type", "line-end"},
            {"encoding", "card-type", "line-end"}},
       }) {
    SCOPED_TRACE(c.name);
    std::string table = Table(c.lines);
    // Joined by hand because Table would end the last line. The stray 0xB1 is a lead byte with
    // nothing after it, which gives encoding; it also keeps the card type from ending in 卡, which
    // gives card-type. The second line lacks its CR LF, which gives line-end.
    if (c.lines.empty())
      table = ToGbk(beijing) + "\xB1\r\n" + ToGbk("1300001,0519,江苏省,常州市,江苏联通GSM卡");
    EXPECT_EQ(Rules(CheckTable(table)), c.rules);
    EXPECT_EQ(Rules(CheckTable(table, {.all_blocks = true})), c.all_blocks_rules);
  }
}

TEST(TableCheckerTest, AllBlocksTakesACarrierFromEachThousandPrefixes) {
  // Carriers are grouped by the first four digits, so 1700, 1705 and 1707 are three groups within
  // block 170 and may differ.
  const std::string shared_block =
      Table({"1700000,010,北京市,北京市,北京电信卡", "1705000,010,北京市,北京市,北京移动卡",
             "1707000,010,北京市,北京市,北京联通卡"});
  EXPECT_EQ(CheckTable(shared_block, {.all_blocks = true}).violation_count, 0u);
  // Both prefixes fall in group 1700: the first record sets 电信, and the second contradicts it with
  // 联通.
  const std::string mixed =
      Table({"1700000,010,北京市,北京市,北京电信卡", "1700001,010,北京市,北京市,北京联通卡"});
  EXPECT_EQ(Rules(CheckTable(mixed, {.all_blocks = true})), std::set<std::string>{"carrier"});
}

// Current names in the forms that the table uses pass: short names, municipalities,
// county-level cities of a province and the district 莱芜区; refused names are counted
// at their lines unless the rule is off.
TEST(TableCheckerTest, HoldsCitiesToTheCurrentDivisions) {
  const std::string current = Table({
      "1300000,010,北京市,北京市,北京联通GSM卡",
      "1300001,0710,湖北省,襄阳市,湖北联通GSM卡",
      "1300002,0728,湖北省,潜江市,湖北联通GSM卡",
      "1300003,0433,吉林省,延边,吉林联通GSM卡",
      "1300004,0634,山东省,莱芜区,山东联通GSM卡",
      "1300005,0974,青海,海南州,青海联通GSM卡",
      "1300006,0993,新疆,石河子市,新疆联通GSM卡",
  });
  EXPECT_EQ(CheckTable(current).violation_count, 0u);
  const std::string old = Table({
      "1300000,010,北京市,北京市,北京联通GSM卡", "1300001,0857,贵州省,毕节地区,贵州联通GSM卡",
      "1300002,0634,山东省,莱芜市,山东联通GSM卡",
      "1300003,0897,西藏,阿里地区,西藏联通GSM卡",  // still a prefecture
      "1300004,0974,青海,海南,青海联通GSM卡",      // not the table's short form
  });
  const CheckResult result = CheckTable(old);
  std::vector<std::size_t> lines;
  // Violations are reported in one pass from the top, so the lines come out ascending and can be
  // compared in order.
  for (const Violation& v : result.violations) {
    EXPECT_EQ(v.rule, "division");
    lines.push_back(v.line);
  }
  EXPECT_EQ(lines, (std::vector<std::size_t>{2, 3, 5}));
  // With the rule off nothing is left, which shows that these records break no other rule.
  EXPECT_EQ(CheckTable(old, {.current_divisions = false}).violation_count, 0u);
}

// No line is read here, so no line rule can fail; without a rule of its own an empty file would
// pass.
TEST(TableCheckerTest, AnEmptyFileIsNoTable) {
  EXPECT_EQ(Rules(CheckTable("")), std::set<std::string>{"empty-table"});
}

}  // namespace
}  // namespace movaro::tablecheck
