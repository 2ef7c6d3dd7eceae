#include "tools/tableimport/table_import.h"

#include <gtest/gtest.h>

#include <map>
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
  static const TableConventions conventions = [] {
    std::string unreadable;
    return TableConventions(
        *ReadConventionFiles(MOVARO_TABLE_PATH, MOVARO_TABLEGEN_DATA_DIR, unreadable));
  }();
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
  ImportedTable as_imported;
  as_imported.bytes = shipped;
  for (const std::string& line : Lines(as_imported)) {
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
       "bad_two_area_codes.csv:2 and 0700 here"},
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
  const TableFile overrides{"more.csv", "号段,省份,城市,运营商,区号\n1990002,广东,深圳,电信,0705\n",
                            TableFormat::kCsv};
  const ImportedTable table = ImportTable(overrides, &base, Shipped());
  ASSERT_EQ(table.problems.size(), 1u);
  EXPECT_EQ(
      table.problems[0],
      "more.csv:2: city-area-code: 广东省 深圳市 has area code 0755 at good.csv:6 and 0705 here");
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

// A row of a user's table: province and city as the file names them, its area code and
// carrier byte, and the city that the import gives it.
struct UsersRow {
  std::string province, city, area_code;
  unsigned char carrier;
  std::string expected_city;
};

// Every kind of name that the phone.dat family's tables and CSVs in their style hold.
const std::vector<UsersRow> kUsersRows = {
    // Seats and county-level cities named in place of their prefecture.
    {"内蒙古", "海拉尔", "0470", 1, "呼伦贝尔市"},
    {"内蒙古", "乌兰浩特", "0482", 2, "兴安盟"},
    {"内蒙古", "锡林浩特", "0479", 3, "锡林郭勒盟"},
    {"内蒙古", "集宁", "0474", 4, "乌兰察布市"},
    {"内蒙古", "临河", "0478", 5, "巴彦淖尔市"},
    {"湖南", "吉首", "0743", 6, "湘西"},
    {"贵州", "凯里", "0855", 7, "黔东南"},
    {"贵州", "都匀", "0854", 8, "黔南"},
    {"贵州", "兴义", "0859", 1, "黔西南"},
    {"河南", "潢川", "0376", 2, "信阳市"},
    {"吉林", "延吉", "0433", 3, "延边"},
    {"吉林", "梅河口", "0435", 1, "通化市"},
    {"吉林", "珲春", "0433", 2, "延边"},
    {"新疆", "库尔勒", "0996", 3, "巴音郭楞"},
    {"新疆", "博乐", "0909", 1, "博尔塔拉"},
    {"四川", "西昌", "0834", 2, "凉山"},
    {"青海", "德令哈", "0977", 3, "海西"},
    {"青海", "共和", "0974", 1, "海南州"},
    {"青海", "海晏", "0970", 2, "海北"},
    // County-level cities with an area code of their own.
    {"新疆", "奎屯", "0992", 3, "奎屯市"},
    {"青海", "格尔木", "0979", 1, "格尔木市"},
    // 重庆's districts, cities of their own.
    {"重庆", "万州", "023", 2, "万州"},
    {"重庆", "涪陵", "023", 3, "涪陵"},
    {"重庆", "黔江", "023", 1, "黔江"},
    // Cities whose numbers moved to the code of the neighbour they merged into.
    {"辽宁", "本溪", "024", 1, "本溪市"},
    {"河南", "开封", "0371", 2, "开封市"},
    {"贵州", "遵义", "0851", 3, "遵义市"},
    // A region and old names.
    {"湖北", "江汉", "0728", 2, "仙桃市"},
    {"云南", "思茅", "0879", 3, "普洱市"},
    {"陕西", "商州", "0914", 1, "商洛市"},
    {"湖北", "襄樊", "0710", 2, "襄阳市"},
    // Current divisions written without 市, among them the Corps' cities.
    {"河南", "济源", "0391", 3, "济源市"},
    {"海南", "三亚", "0898", 1, "三亚市"},
    {"海南", "儋州", "0898", 2, "儋州市"},
    {"湖北", "潜江", "0728", 3, "潜江市"},
    {"湖北", "天门", "0728", 1, "天门市"},
    {"新疆", "石河子", "0993", 2, "石河子市"},
    {"新疆", "阿拉尔", "0997", 3, "阿拉尔市"},
    {"新疆", "图木舒克", "0998", 1, "图木舒克市"},
    {"新疆", "五家渠", "0994", 2, "五家渠市"},
    {"新疆", "北屯", "0906", 3, "北屯市"},
    {"新疆", "铁门关", "0996", 1, "铁门关市"},
    {"新疆", "双河", "0909", 2, "双河市"},
    {"新疆", "可克达拉", "0999", 3, "可克达拉市"},
    {"新疆", "昆玉", "0903", 1, "昆玉市"},
    {"新疆", "胡杨河", "0992", 2, "胡杨河市"},
    {"新疆", "新星", "0902", 3, "新星市"},
    // Hainan's autonomous counties, short and in full.
    {"海南", "白沙", "0898", 1, "白沙"},
    {"海南", "昌江", "0898", 2, "昌江"},
    {"海南", "乐东", "0898", 3, "乐东"},
    {"海南", "陵水", "0898", 1, "陵水"},
    {"海南", "保亭黎族苗族自治县", "0898", 2, "保亭"},
    {"海南", "琼中黎族苗族自治县", "0898", 3, "琼中"},
};

// The carrier of each carrier byte, as the phone.dat family numbers them.
const char* const kCarrierNames[] = {"",         "移动",     "联通", "电信",    "电信虚拟",
                                     "联通虚拟", "移动虚拟", "广电", "广电虚拟"};

// The users' rows and the typo (00479 for 0479, twice) as a phone.dat and as a CSV; each row
// has a thousand of prefixes of its own, whose carrier it sets.
std::vector<TableFile> UsersTables() {
  std::vector<testing::PhoneDatEntry> entries;
  std::string csv = "号段,省份,城市,运营商,区号\n";
  const auto add = [&](std::uint32_t prefix, const UsersRow& row) {
    entries.push_back(
        {prefix, row.province + "|" + row.city + "|000000|" + row.area_code, row.carrier});
    csv += std::to_string(prefix) + "," + row.province + "," + row.city + "," +
           kCarrierNames[row.carrier] + "," + row.area_code + "\n";
  };
  for (std::size_t i = 0; i < kUsersRows.size(); ++i) {
    add(static_cast<std::uint32_t>(1650000 + 1000 * i), kUsersRows[i]);
  }
  const UsersRow typo{"内蒙古", "锡林郭勒", "00479", 1, ""};
  add(1990000, typo);
  add(1990001, typo);
  return {{"users.dat", testing::MakePhoneDat(entries), TableFormat::kPhoneDat},
          {"users.csv", csv, TableFormat::kCsv}};
}

// Both tables import whole but for the typo, which refuses them unless rows may be skipped;
// then every other row answers the file's area code, province and carrier, and the city
// that the rules give.
TEST(TableImportTest, ImportsEveryKindOfNameOfUsersTablesButTheTypo) {
  for (const TableFile& file : UsersTables()) {
    const ImportedTable refused = ImportTable(file, nullptr, Shipped());
    // The typo breaks three rules, in both of its rows: its code is no code, holds a run of
    // five digits, and is not the code of its city elsewhere in the file. It comes after the
    // users' rows, which follow the CSV's header line (phone.dat's entries count from 1).
    const std::string typo_line =
        file.name + ":" +
        std::to_string(kUsersRows.size() + (file.format == TableFormat::kCsv ? 2 : 1)) + ": ";
    ASSERT_EQ(refused.problems.size(), 3u) << file.name;
    for (const std::string& problem : refused.problems) {
      EXPECT_TRUE(problem.starts_with(typo_line)) << problem.substr(0, 200);
      EXPECT_TRUE(problem.ends_with("(and 1 more rows like it)")) << problem.substr(0, 200);
    }
    EXPECT_EQ(refused.problem_count, 6u);
    EXPECT_EQ(refused.problems_by_rule,
              (std::map<std::string, std::size_t>{
                  {"area-code", 2}, {"city-area-code", 2}, {"digit-run", 2}}));
    EXPECT_TRUE(refused.bytes.empty());

    const ImportedTable table = ImportTable(file, nullptr, Shipped(), {.skip_bad_rows = true});
    ASSERT_TRUE(table.problems.empty()) << table.problems[0].substr(0, 200);
    EXPECT_EQ(table.skipped_rows, 2u);
    ASSERT_EQ(table.skipped.size(), 6u);
    EXPECT_TRUE(
        table.skipped[5].ends_with("; the row: 1990001,00479,内蒙古,锡林郭勒盟,内蒙古移动卡"))
        << table.skipped[5];
    EXPECT_EQ(tablecheck::CheckTable(table.bytes, {.all_blocks = true}).violation_count, 0u);
    ASSERT_EQ(table.records.size(), kUsersRows.size());
    for (std::size_t i = 0; i < kUsersRows.size(); ++i) {
      const UsersRow& row = kUsersRows[i];
      const record::PrefixRecord& record = table.records[i];
      const std::string province = *Shipped().Province(row.province);
      const std::string carrier = kCarrierNames[row.carrier];
      EXPECT_EQ(record.area_code, row.area_code) << row.city;
      EXPECT_EQ(FromGbk(record.province), province) << row.city;
      EXPECT_EQ(FromGbk(record.city), row.expected_city) << row.city;
      EXPECT_EQ(FromGbk(record.card_type), Shipped().CardType(province, *ParseCarrier(carrier)))
          << row.city;
    }
  }
}

// A code that the map gives to other cities is refused, without a base table too; rows
// with it are skipped where that is asked, and the rest kept.
TEST(TableImportTest, RefusesACityWithAnotherCitysAreaCode) {
  const std::string csv =
      "号段,省份,城市,运营商,区号\n"
      "1620000,广西,南宁,电信虚拟,0755\n"
      "1620001,广西,南宁,电信虚拟,0771\n"
      "1620002,新疆,库尔勒,电信,0991\n";
  const ImportedTable table = ImportTable({"t.csv", csv, TableFormat::kCsv}, nullptr, Shipped());
  EXPECT_EQ(table.problems,
            (std::vector<std::string>{
                "t.csv:2: city-code: area code 0755 is 广东省 深圳市's, not 广西省 南宁市's (0771)",
                "t.csv:4: city: \"库尔勒\" is a city of 巴音郭楞, whose area code is not \"0991\", "
                "and has no code of its own: the row is not moved by guess"}));
  const ImportedTable skipped =
      ImportTable({"t.csv", csv, TableFormat::kCsv}, nullptr, Shipped(), {.skip_bad_rows = true});
  EXPECT_EQ(skipped.skipped_rows, 2u);
  EXPECT_EQ(Lines(skipped),
            (std::vector<std::string>{"1620001,0771,广西省,南宁市,广西电信虚拟卡"}));
}

// One conflict met by many rows is one problem, counted for each; a field is quoted cut
// short; a quoted comma or line break is named, not taken for a record's separator.
TEST(TableImportTest, ShowsEachProblemOnceAndEveryFieldShort) {
  const TableFile base = Fixture("good.csv");
  std::string csv = "号段,省份,城市,运营商,区号\n";
  for (int i = 0; i < 50; ++i) csv += "16200" + std::to_string(10 + i) + ",广西,南宁,电信,0700\n";
  csv += "1620099,广西,\"" + std::string(1 << 20, 'x') + "\",电信,0771\n";
  csv += "1620098,广西,\"南,宁\",电信,0771\n";
  const ImportedTable table = ImportTable({"t.csv", csv, TableFormat::kCsv}, &base, Shipped());
  ASSERT_EQ(table.problems.size(), 3u) << table.problems[0].substr(0, 300);
  EXPECT_EQ(table.problems[0],
            "t.csv:2: city-area-code: 广西省 南宁市 has area code 0771 at good.csv:2 and 0700 here "
            "(and 49 more rows like it)");
  EXPECT_LT(table.problems[1].size(), 300u);
  EXPECT_NE(table.problems[1].find("... (1048576 bytes)"), std::string::npos)
      << table.problems[1].substr(0, 300);
  EXPECT_EQ(table.problems[2],
            "t.csv:53: field: the city \"南,宁\" holds a comma, which a record cannot hold");
  EXPECT_EQ(table.problem_count, 52u);
  EXPECT_EQ(table.problems_by_rule.at("city-area-code"), 50u);
}

}  // namespace
}  // namespace movaro::tableimport
