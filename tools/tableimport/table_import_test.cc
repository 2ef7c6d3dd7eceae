#include "tools/tableimport/table_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/encoding.h"
#include "tools/record/table_file_io.h"
#include "tools/tablecheck/table_checker.h"
#include "tools/tableimport/testing/phone_dat_writer.h"

namespace movaro::tableimport {
namespace {

using text::FromGbk;

const TableConventions& Shipped() {
  static const TableConventions conventions(
      *record::ReadFileBytes(MOVARO_TABLE_PATH),
      *record::ReadFileBytes(MOVARO_TABLEGEN_DATA_DIR "/cities.txt"),
      *record::ReadFileBytes(MOVARO_TABLEGEN_DATA_DIR "/renames.txt"));
  return conventions;
}

// Returns the fixture `name` of testdata/, in its detected format.
TableFile Fixture(const std::string& name) {
  const std::string path = MOVARO_IMPORT_TESTDATA_DIR "/" + name;
  std::string bytes = *record::ReadFileBytes(path);
  const TableFormat format = DetectTableFormat(name, bytes);
  return {name, std::move(bytes), format};
}

// Returns the lines of an imported table in UTF-8, without their CR LF.
std::vector<std::string> Lines(const ImportedTable& table) {
  std::vector<std::string> lines;
  const std::string text = FromGbk(table.bytes);
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Imports `input` over `base` and expects it accepted, passing the checker's all-blocks rules.
ImportedTable Accepted(const TableFile& input, const TableFile* base = nullptr) {
  ImportedTable table = ImportTable(input, base, Shipped());
  EXPECT_TRUE(table.problems.empty()) << table.problems[0];
  tablecheck::CheckOptions options;
  options.all_blocks = true;
  EXPECT_EQ(tablecheck::CheckTable(table.bytes, options).violation_count, 0u);
  return table;
}

TEST(TableImportTest, TellsTheFormatsApart) {
  EXPECT_EQ(DetectTableFormat("t.txt", "1300000,010,x\r\n"), TableFormat::kOwn);
  EXPECT_EQ(DetectTableFormat("t.csv", "1300000,010,x\r\n"), TableFormat::kOwn);
  EXPECT_EQ(DetectTableFormat("phone.DAT", "2601abcd"), TableFormat::kPhoneDat);
  EXPECT_EQ(DetectTableFormat("table", std::string("2601\x10\x00\x00\x00", 8)),
            TableFormat::kPhoneDat);
  EXPECT_EQ(DetectTableFormat("t", "prefix\tcity\n1,2"), TableFormat::kTsv);
  EXPECT_EQ(DetectTableFormat("t.tsv", "prefix,city\n1\t2"), TableFormat::kCsv);
}

TEST(TableImportTest, ImportsEachFormatInTheTablesConventions) {
  EXPECT_EQ(Lines(Accepted(Fixture("good.csv"))), (std::vector<std::string>{
                                                      "1620000,0771,广西省,南宁市,广西电信虚拟卡",
                                                      "1655555,010,北京市,北京市,北京移动卡",
                                                      "1700123,021,上海市,上海市,上海电信虚拟卡",
                                                      "1920123,0991,新疆,乌鲁木齐,新疆广电卡",
                                                      "1990001,0755,广东省,深圳市,广东电信卡",
                                                  }));
  EXPECT_EQ(Lines(Accepted(Fixture("good.tsv"))), (std::vector<std::string>{
                                                      "1450004,0471,内蒙古,呼和浩特市,内蒙古联通卡",
                                                      "1660001,0433,吉林省,延边,吉林联通5G卡",
                                                      "1910002,0971,青海,西宁,青海电信卡",
                                                      "1920000,020,广东省,广州市,广东广电卡",
                                                      "1980003,0451,黑龙江省,哈尔滨市,黑龙江移动卡",
                                                  }));
  EXPECT_EQ(Lines(Accepted(Fixture("good_gbk.csv"))),
            (std::vector<std::string>{
                "1660000,025,江苏省,南京市,江苏联通卡",
                "1670000,0571,浙江省,杭州市,浙江联通虚拟卡",
                "1920001,028,四川省,成都市,四川广电卡",
                "1930000,0592,福建省,厦门市,福建电信卡",
                "1990000,023,重庆市,重庆市,重庆电信卡",
            }));
  const ImportedTable own = Accepted(Fixture("own.txt"));
  EXPECT_EQ(own.bytes, Fixture("own.txt").bytes);
  EXPECT_EQ(own.records.size(), 3u);
  EXPECT_EQ(FromGbk(own.records[1].card_type), "广东广电卡");
}

TEST(TableImportTest, ImportsAPhoneDat) {
  const std::string file = testing::MakePhoneDat({
      {1990001, "广东|深圳|518000|0755", 3},
      {1620000, "广西|南宁|530000|0771", 4},
      {1920123, "新疆|乌鲁木齐|830000|0991", 7},
      {1920124, "新疆|乌鲁木齐|830000|0991", 8},
  });
  EXPECT_EQ(Lines(Accepted({"phone.dat", file, TableFormat::kPhoneDat})),
            (std::vector<std::string>{
                "1620000,0771,广西省,南宁市,广西电信虚拟卡",
                "1920123,0991,新疆,乌鲁木齐,新疆广电卡",
                "1920124,0991,新疆,乌鲁木齐,新疆广电虚拟卡",
                "1990001,0755,广东省,深圳市,广东电信卡",
            }));
}

TEST(TableImportTest, OverridesReplaceTheBasesRowsAndAddNewOnes) {
  const TableFile base = Fixture("good.csv");
  EXPECT_EQ(Lines(Accepted(Fixture("overrides.csv"), &base)),
            (std::vector<std::string>{
                "1620000,0771,广西省,南宁市,广西电信虚拟卡",
                "1655555,0755,广东省,深圳市,广东联通卡",
                "1700123,021,上海市,上海市,上海电信虚拟卡",
                "1920123,0991,新疆,乌鲁木齐,新疆广电虚拟卡",
                "1920124,0991,新疆,乌鲁木齐,新疆广电卡",
                "1990001,0755,广东省,深圳市,广东电信卡",
            }));
}

// The table's own names are fixed points of the conventions: the shipped table, written as
// a UTF-8 CSV with its columns in another order, imports to itself byte for byte.
TEST(TableImportTest, TheShippedTableAsACsvImportsToItself) {
  const std::string shipped = *record::ReadFileBytes(MOVARO_TABLE_PATH);
  std::string csv = "card_type,号段,区号,省份,城市,运营商\n";
  for (const std::string& line : Lines({shipped, {}, {}})) {
    const std::size_t last = line.rfind(',');
    csv += line.substr(last + 1) + "," + line.substr(0, last) + ",移动\n";
  }
  EXPECT_EQ(Accepted({"shipped.csv", csv, TableFormat::kCsv}).bytes, shipped);
}

TEST(TableImportTest, AcceptsAPrefixTwiceWithTheSameAnswer) {
  const std::string csv =
      "号段,省份,城市,运营商,区号\n1620000,广西,南宁,电信,0771\n"
      "1620000,广西省,南宁市,电信,0771\n";
  EXPECT_EQ(Accepted({"t.csv", csv, TableFormat::kCsv}).records.size(), 1u);
}

// Every broken fixture is refused whole, with its one problem at its line.
TEST(TableImportTest, RefusesEachBrokenFixtureAtItsLine) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"bad_prefix.csv", "bad_prefix.csv:3: prefix: "},
      {"bad_duplicate.csv", "bad_duplicate.csv:4: duplicate: "},
      {"bad_missing_column.csv", "bad_missing_column.csv:1: column: "},
      {"bad_short_line.csv", "bad_short_line.csv:3: column: "},
      {"bad_tsv_column.tsv", "bad_tsv_column.tsv:3: column: "},
      {"bad_empty_cell.csv", "bad_empty_cell.csv:3: empty-field: "},
      {"bad_encoding.csv", "bad_encoding.csv:3: encoding: "},
      {"bad_encoding.tsv", "bad_encoding.tsv:3: encoding: "},
      {"bad_two_area_codes.csv",
       "bad_two_area_codes.csv:3: city-area-code: 广西省 南宁市 has area code 0771 at "
       "bad_two_area_codes.csv:2 and 0772 here"},
      {"bad_province.csv", "bad_province.csv:3: province: "},
      {"bad_carrier.csv", "bad_carrier.csv:3: carrier: "},
      {"bad_quote.csv", "bad_quote.csv:3: quote: "},
      {"bad_long_line.csv", "bad_long_line.csv:3: line-length: 53 bytes"},
      {"bad_fifty_bytes.csv", "bad_fifty_bytes.csv:3: line-length: 50 bytes"},
      {"bad_own.txt", "bad_own.txt:2: fields: "},
  };
  for (const auto& [name, expected] : cases) {
    const ImportedTable table = ImportTable(Fixture(name), nullptr, Shipped());
    ASSERT_EQ(table.problems.size(), 1u) << name;
    EXPECT_TRUE(table.problems[0].starts_with(expected)) << table.problems[0];
    EXPECT_TRUE(table.bytes.empty());
    EXPECT_TRUE(table.records.empty());
  }
}

TEST(TableImportTest, NamesTheFileAndLineOfEachSideOfAClashWithTheBase) {
  const TableFile base = Fixture("good.csv");
  const TableFile overrides{"more.csv", "号段,省份,城市,运营商,区号\n1990002,广东,深圳,电信,0756\n",
                            TableFormat::kCsv};
  const ImportedTable table = ImportTable(overrides, &base, Shipped());
  ASSERT_EQ(table.problems.size(), 1u);
  EXPECT_EQ(
      table.problems[0],
      "more.csv:2: city-area-code: 广东省 深圳市 has area code 0755 at good.csv:6 and 0756 here");
}

TEST(TableImportTest, ReportsEveryProblemOfAFileAtOnce) {
  const std::string csv =
      "号段,省份,城市,运营商,区号\n"
      "123,广西,南宁,电信,0771\n"
      "1620001,火星,南宁,电信,0771\n"
      "1620002,广西,南宁,铁通,0771\n"
      "1620003,广西,南宁,电信,07710\n";
  const ImportedTable table = ImportTable({"t.csv", csv, TableFormat::kCsv}, nullptr, Shipped());
  std::vector<std::string> places;
  for (const std::string& problem : table.problems) {
    places.push_back(problem.substr(0, problem.find(':', problem.find(':') + 1)));
  }
  EXPECT_EQ(places,
            (std::vector<std::string>{"t.csv:2", "t.csv:3", "t.csv:4", "t.csv:5", "t.csv:5"}));
}

TEST(TableImportTest, RefusesTextThatGbkLacks) {
  const std::string csv = "号段,省份,城市,运营商,区号\n1620000,广西,南宁😀,电信,0771\n";
  const ImportedTable table = ImportTable({"t.csv", csv, TableFormat::kCsv}, nullptr, Shipped());
  ASSERT_EQ(table.problems.size(), 1u);
  EXPECT_TRUE(table.problems[0].starts_with("t.csv:2: encoding: the city")) << table.problems[0];
}

}  // namespace
}  // namespace movaro::tableimport
