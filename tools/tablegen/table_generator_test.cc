#include "tools/tablegen/table_generator.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "text/encoding.h"
#include "tools/tablegen/area_code_map.h"
#include "tools/tablegen/generator_data.h"

namespace movaro::tablegen {
namespace {

using text::ToGbk;

// The data files of a small world; tests change the parts they are about.
DataFiles SmallWorld() {
  return {
      .provinces = "北京市,北京市\n青海省,青海\n吉林省,吉林省\n辽宁省,辽宁省\n",
      .cities = "# comment\n青海,西宁市,西宁\n吉林省,延边朝鲜族自治州,延边\n",
      .renames = "",
      .area_codes = "",
      .area_code_mergers = "",
      .blocks = "130,联通,GSM\n133,电信,CDMA\n145,联通,-\n",
      .overrides = "",
      .division_provinces =
          "code,name\n11,\"北京市\"\n22,\"吉林省\"\n21,\"辽宁省\"\n63,\"青海省\"\n",
      .division_cities =
          "code,name,provinceCode\n1101,\"市辖区\",11\n"
          "2224,\"延边朝鲜族自治州\",22\n2101,\"沈阳市\",21\n"
          "2112,\"铁岭市\",21\n2103,\"鞍山市\",21\n6301,\"西宁市\",63\n"
          "6302,\"海东市\",63\n2190,\"省直辖县级行政区划\",21\n",
      .division_counties = "code,name,cityCode,provinceCode\n219001,\"新城市\",2190,21\n",
  };
}

// Fixed-line and mobile descriptions of the small world: a fixed-line number is the area
// code without its 0 and a local number.
std::map<std::string, std::string> SmallWorldNumbers() {
  return {
      {"10", "北京市"},
      {"971", "青海省西宁市"},
      {"433", "吉林省延边朝鲜族自治州、珲春市"},
      {"24", "辽宁省沈阳市、铁岭市"},
      {"410", "辽宁省铁岭市"},
      {"1300000", "北京市"},
      {"1300002", "青海省西宁市"},
      {"1300003", "辽宁省铁岭市"},
      {"1300004", "辽宁省沈阳市"},
      {"1330000", "吉林省延边朝鲜族自治州"},
      {"1450000", "北京市"},
  };
}

// Returns the GBK table of `records`, each ended by CR LF.
std::string Table(const std::vector<std::string>& records) {
  std::string table;
  for (const std::string& record : records) table += ToGbk(record) + "\r\n";
  return table;
}

// Returns the carrier data of the small world.
std::map<std::string, std::string> SmallWorldCarriers() {
  return {{"130", "中国联通"}, {"133", "中国电信"}};
}

// Returns `entries` as a prefix map.
PrefixMap Map(const std::map<std::string, std::string>& entries) {
  return PrefixMap({entries.begin(), entries.end()});
}

// Generates the table of the small world's data and numbers.
GeneratedTable Generate(const DataFiles& files, bool all_blocks = false,
                        const std::map<std::string, std::string>& numbers = SmallWorldNumbers(),
                        const std::map<std::string, std::string>& carriers = SmallWorldCarriers()) {
  return GenerateTable(OpenData{Map(numbers), Map(carriers)}, ParseGeneratorData(files),
                       {.all_blocks = all_blocks});
}

// Returns the message of the GeneratorError that `run` throws, or "" when it throws none.
template <typename Run>
std::string ErrorOf(Run run) {
  try {
    run();
  } catch (const GeneratorError& error) {
    return error.what();
  }
  return "";
}

TEST(TableGeneratorTest, DerivesRecordsFromTheDescriptions) {
  const std::vector<std::string> shipped = {
      "1300000,010,北京市,北京市,北京联通GSM卡",   // a municipality is its own city
      "1300002,0971,青海,西宁,青海联通GSM卡",      // 1300001 is a gap; names from the data
      "1300003,0410,辽宁省,铁岭市,辽宁联通GSM卡",  // named alone by 0410, with 沈阳 by 024
      "1300004,024,辽宁省,沈阳市,辽宁联通GSM卡",  "1330000,0433,吉林省,延边,吉林电信CDMA卡",
  };
  const GeneratedTable table = Generate(SmallWorld());
  EXPECT_EQ(table.bytes, Table(shipped));
  EXPECT_EQ(table.notes, (std::vector<std::string>{
                             "area code of 辽宁省 铁岭市: 0410, named alone; also listed with "
                             "others under 024 (a merger belongs in area_code_mergers.txt)",
                         }));

  std::vector<std::string> all = shipped;
  all.push_back("1450000,010,北京市,北京市,北京联通卡");
  EXPECT_EQ(Generate(SmallWorld(), true).bytes, Table(all));
}

TEST(TableGeneratorTest, TakesAreaCodesFromTheCuratedTableOrNamesTheCity) {
  std::map<std::string, std::string> numbers = SmallWorldNumbers();
  numbers["1300005"] = "辽宁省鞍山市";                // no fixed-line code names it
  numbers["412"] = "吉林省延边朝鲜族自治州、敦化市";  // a second code for 延边
  EXPECT_EQ(ErrorOf([&] { Generate(SmallWorld(), false, numbers); }),
            "cities to add to area_codes.txt:\n"
            "  辽宁省 鞍山市: no area code\n"
            "  吉林省 延边: area codes 0412, 0433");

  DataFiles files = SmallWorld();
  files.area_codes = "辽宁省,鞍山市,0412\n吉林省,延边,0433\n";
  const GeneratedTable table = Generate(files, false, numbers);
  EXPECT_NE(table.bytes.find(ToGbk("1300005,0412,辽宁省,鞍山市,")), std::string::npos);
  EXPECT_NE(table.bytes.find(ToGbk("1330000,0433,吉林省,延边,")), std::string::npos);
  EXPECT_EQ(table.notes, (std::vector<std::string>{
                             "area code of 辽宁省 铁岭市: 0410, named alone; also listed with "
                             "others under 024 (a merger belongs in area_code_mergers.txt)",
                             "area code of 辽宁省 鞍山市: 0412 from area_codes.txt; the fixed-line "
                             "data gives none",
                             "area code of 吉林省 延边: 0433 from area_codes.txt; the fixed-line "
                             "data gives 0412, 0433",
                         }));
}

TEST(TableGeneratorTest, AppliesFixedRowsAndGapsAndReportsWhatTheyChange) {
  DataFiles files = SmallWorld();
  files.overrides =
      "row,1300000,010,北京市,北京市,北京联通如意通卡\n"
      "row,1300002,0971,青海,西宁,青海联通GSM卡\n"  // as derived: nothing to report
      "row,1300009,0971,青海,西宁,青海联通GSM卡\n"
      "gap,1300003,1300004\n";
  const GeneratedTable table = Generate(files);
  EXPECT_EQ(table.bytes, Table({
                             "1300000,010,北京市,北京市,北京联通如意通卡",
                             "1300002,0971,青海,西宁,青海联通GSM卡",
                             "1300009,0971,青海,西宁,青海联通GSM卡",
                             "1330000,0433,吉林省,延边,吉林电信CDMA卡",
                         }));
  EXPECT_EQ(table.notes, (std::vector<std::string>{
                             "area code of 辽宁省 铁岭市: 0410, named alone; also listed with "
                             "others under 024 (a merger belongs in area_code_mergers.txt)",
                             "gap 1300003-1300004: leaves out 2 prefixes that the data locates",
                             "fixed row 1300000,010,北京市,北京市,北京联通如意通卡 (the data "
                             "gives 1300000,010,北京市,北京市,北京联通GSM卡)",
                             "fixed row 1300009,0971,青海,西宁,青海联通GSM卡 (the data locates "
                             "no number)",
                         }));

  files.overrides = "row,1300009,0971,青海,西宁市,青海联通GSM卡\n";
  EXPECT_NE(ErrorOf([&] { Generate(files); }).find("no derived record has its city"),
            std::string::npos);
  files.overrides = "row,1300009,0972,青海,西宁,青海联通GSM卡\n";
  EXPECT_NE(ErrorOf([&] { Generate(files); }).find("the city's area code is 0971"),
            std::string::npos);
}

TEST(TableGeneratorTest, RefusesWhatItCannotDerive) {
  std::map<std::string, std::string> numbers = SmallWorldNumbers();
  numbers["1740000"] = "北京市";
  EXPECT_EQ(ErrorOf([&] { Generate(SmallWorld(), true, numbers); }),
            "blocks without a carrier in blocks.txt: 174");
  EXPECT_EQ(ErrorOf([&] { Generate(SmallWorld(), false, numbers); }), "");

  numbers = SmallWorldNumbers();
  numbers["1300009"] = "台湾省台北市";
  EXPECT_EQ(ErrorOf([&] { Generate(SmallWorld(), false, numbers); }),
            "no province in provinces.txt for 台湾省台北市");

  // GBK has no 𠀋 (U+2000B); a table must not carry a stand-in for it.
  numbers = SmallWorldNumbers();
  numbers["1300009"] = "辽宁省𠀋市";
  numbers["411"] = "辽宁省𠀋市";
  EXPECT_EQ(ErrorOf([&] { Generate(SmallWorld(), false, numbers); }),
            "no GBK form for the text 1300009,0411,辽宁省,𠀋市,辽宁联通GSM卡");

  // The carrier data and blocks.txt must name the same carrier for a located prefix.
  std::map<std::string, std::string> carriers = SmallWorldCarriers();
  carriers["1300"] = "中国移动";
  EXPECT_EQ(ErrorOf([&] { Generate(SmallWorld(), false, SmallWorldNumbers(), carriers); }),
            "blocks.txt and the carrier data disagree:\n"
            "  1300 中国移动, blocks.txt 联通 (4 prefixes)");
}

// Each kind of merger in the small world, whose 024 lists 铁岭 with 沈阳 beside 0410 for
// 铁岭 alone, and which has 0412 for 鞍山 alone. A merger gives the city the code of the city
// it merged into: one of the fixed-line kind only where the data lists the two under it, one
// of the peers' kind whatever the data lists; either only where that city has the code.
// Without a merger the code that names the city alone wins, and a fixed-line description
// counts only for a code that the data holds.
TEST(TableGeneratorTest, GivesMergedCitiesTheCodeTheyMergedInto) {
  std::map<std::string, std::string> numbers = SmallWorldNumbers();
  numbers["412"] = "辽宁省鞍山市";
  numbers["1300005"] = "辽宁省鞍山市";
  numbers["41"] = "辽宁省沈阳市";  // answers for 0411 and 0413 to 0419, which the data lacks
  const std::string tieling_listed =
      "area code of 辽宁省 铁岭市: 0410, named alone; also listed with others under 024 (a "
      "merger belongs in area_code_mergers.txt)";
  const std::string tieling_merged =
      "area code of 辽宁省 铁岭市: 024, merged into 沈阳市 (area_code_mergers.txt); its own "
      "code 0410";
  const std::string anshan_merged =
      "area code of 辽宁省 鞍山市: 024, merged into 沈阳市 by the peers' tables alone "
      "(area_code_mergers.txt); its own code 0412";
  struct Case {
    std::string mergers;
    std::string tieling, anshan;  // the codes of their records
    std::vector<std::string> notes;
    std::string error;
  };
  for (const Case& c : std::vector<Case>{
           {"# comment\n辽宁省,铁岭市,024,沈阳市,fixed-line,listed with 沈阳市 under 024\n",
            "024",
            "0412",
            {tieling_merged},
            ""},
           {"辽宁省,鞍山市,024,沈阳市,peers,the peers give 024\n",
            "0410",
            "024",
            {tieling_listed, anshan_merged},
            ""},
           {"辽宁省,铁岭市,024,沈阳市,fixed-line,listed\n辽宁省,鞍山市,024,沈阳市,peers,peers\n",
            "024",
            "024",
            {tieling_merged, anshan_merged},
            ""},
           {"辽宁省,铁岭市,024,沈阳市,peers,the peers give 024\n",
            "024",
            "0412",
            {"area code of 辽宁省 铁岭市: 024, merged into 沈阳市 by the peers' tables alone "
             "(area_code_mergers.txt); its own code 0410; the fixed-line data lists it with "
             "沈阳市 under 024 now: its evidence can be fixed-line"},
            ""},
           {"辽宁省,鞍山市,024,沈阳市,fixed-line,none\n",
            "",
            "",
            {},
            "area_code_mergers.txt: the fixed-line data does not list 辽宁省 鞍山市 with 沈阳市 "
            "under 024"},
           {"辽宁省,鞍山市,0411,沈阳市,peers,none\n",
            "",
            "",
            {},
            "area_code_mergers.txt: 辽宁省 鞍山市 merged into 沈阳市 under 0411, but the code of "
            "沈阳市 is 024"},
           {"辽宁省,鞍山市,0412,新城市,peers,none\n",
            "",
            "",
            {},
            "area_code_mergers.txt: 辽宁省 鞍山市 merged into 新城市 under 0412, but the code of "
            "新城市 is none"},
       }) {
    DataFiles files = SmallWorld();
    files.area_code_mergers = c.mergers;
    if (!c.error.empty()) {
      EXPECT_EQ(ErrorOf([&] { Generate(files, false, numbers); }), c.error) << c.mergers;
      continue;
    }
    const GeneratedTable table = Generate(files, false, numbers);
    for (const std::string& record :
         {"1300003," + c.tieling + ",辽宁省,铁岭市,", std::string("1300004,024,辽宁省,沈阳市,"),
          "1300005," + c.anshan + ",辽宁省,鞍山市,"}) {
      EXPECT_NE(table.bytes.find(ToGbk(record)), std::string::npos) << record << c.mergers;
    }
    EXPECT_EQ(table.notes, c.notes) << c.mergers;
  }
}

// The city map, which the import holds tables of one's own to, has every city that a code
// or a curated list names, whether or not a record carries it.
TEST(TableGeneratorTest, MapsEveryCityThatTheDataNamesToItsCode) {
  std::map<std::string, std::string> numbers = SmallWorldNumbers();
  numbers["412"] = "辽宁省鞍山市";                    // no mobile prefix names 鞍山
  numbers["413"] = "吉林省延边朝鲜族自治州、敦化市";  // a second code for 延边
  DataFiles files = SmallWorld();
  files.area_code_mergers = "辽宁省,铁岭市,024,沈阳市,fixed-line,listed with 沈阳市 under 024\n";
  const CityAreaCodes map = MapCityAreaCodes(Map(numbers), ParseGeneratorData(files));
  EXPECT_EQ(map.codes, (std::map<CityKey, std::string>{
                           {{"北京市", "北京市"}, "010"},
                           {{"吉林省", "敦化市"}, "0413"},
                           {{"吉林省", "珲春市"}, "0433"},
                           {{"辽宁省", "沈阳市"}, "024"},
                           {{"辽宁省", "铁岭市"}, "024"},
                           {{"辽宁省", "鞍山市"}, "0412"},
                           {{"青海", "西宁"}, "0971"},
                       }));
  EXPECT_EQ(map.unsettled,
            (std::map<CityKey, std::string>{{{"吉林省", "延边"}, "area codes 0413, 0433"}}));
}

// A renamed city takes its current name in the records and in the fixed-line evidence,
// and a city merged into a neighbour takes the neighbour's code only where it is the same.
TEST(TableGeneratorTest, GivesRenamedCitiesTheirCurrentNames) {
  std::map<std::string, std::string> numbers = SmallWorldNumbers();
  numbers["972"] = "青海省海东地区";
  numbers["1300005"] = "青海省海东地区";
  numbers["1300006"] = "辽宁省铁法市";  // named by no code of its own: 0410 once merged
  DataFiles files = SmallWorld();
  files.renames = "# comment\n青海,海东地区,海东市,2013\n辽宁省,铁法市,铁岭市,2002\n";
  const GeneratedTable table = Generate(files, false, numbers);
  EXPECT_NE(table.bytes.find(ToGbk("1300005,0972,青海,海东市,")), std::string::npos);
  EXPECT_NE(table.bytes.find(ToGbk("1300006,0410,辽宁省,铁岭市,")), std::string::npos);
  EXPECT_EQ(table.notes, (std::vector<std::string>{
                             "area code of 辽宁省 铁岭市: 0410, named alone; also listed with "
                             "others under 024 (a merger belongs in area_code_mergers.txt)",
                             "renames.txt: 辽宁省 铁法市 is 铁岭市 since 2002: 1 records",
                             "renames.txt: 青海 海东地区 is 海东市 since 2013: 1 records",
                         }));

  // A merged city with a code of its own would give the neighbour two.
  numbers["411"] = "辽宁省铁法市";
  EXPECT_EQ(ErrorOf([&] { Generate(files, false, numbers); }),
            "cities to add to area_codes.txt:\n  辽宁省 铁岭市: area codes 0410, 0411");
}

TEST(GeneratorDataTest, ListsTheCurrentDivisionsWithTheTablesShortNames) {
  const GeneratorData data = ParseGeneratorData(SmallWorld());
  EXPECT_EQ(data.divisions, (std::vector<CityKey>{
                                {"北京市", "北京市"},  // a municipality is its own city
                                {"吉林省", "延边"},
                                {"吉林省", "延边朝鲜族自治州"},
                                {"辽宁省", "新城市"},  // a county-level city of the province
                                {"辽宁省", "沈阳市"},
                                {"辽宁省", "铁岭市"},
                                {"辽宁省", "鞍山市"},
                                {"青海", "海东市"},
                                {"青海", "西宁"},
                                {"青海", "西宁市"},
                            }));
  EXPECT_TRUE(DivisionListBytes(data).starts_with(ToGbk("北京市,北京市\r\n吉林省,延边\r\n")));
}

TEST(GeneratorDataTest, NamesTheFileAndLineOfAFaultyLine) {
  struct Case {
    std::string DataFiles::*file;
    const char* text;
    const char* error;
  };
  for (const Case& c : {
           Case{&DataFiles::blocks, "130,联通,GSM\n13,联通,GSM\n",
                "blocks.txt:2: not a 3- or 4-digit block: 13"},
           Case{&DataFiles::blocks, "130,联通,LTE\n",
                "blocks.txt:1: family is GSM, CDMA or -, not LTE"},
           Case{&DataFiles::blocks, "130,联通,GSM\n149,铁通,-\n",
                "blocks.txt:2: 铁通 is no carrier word of the table"},
           Case{&DataFiles::provinces, "北京市,北京市\n台湾,台湾省\n",
                "provinces.txt:2: 台湾省 is no province value of the table"},
           Case{&DataFiles::cities, "青海,西宁市\n", "cities.txt:1: expected 3 fields, found 2"},
           Case{&DataFiles::cities, "青海,西宁市,西宁\n青海,西宁市,宁\n",
                "cities.txt:2: duplicate entry"},
           Case{&DataFiles::area_codes, "青海,西宁,971\n",
                "area_codes.txt:1: not an area code: 971"},
           Case{&DataFiles::area_code_mergers, "辽宁省,铁岭市,024,沈阳市,listed\n",
                "area_code_mergers.txt:1: expected 6 fields, found 5"},
           Case{&DataFiles::area_code_mergers, "辽宁省,铁岭市,024,抚顺市,peers,x\n",
                "area_code_mergers.txt:1: 抚顺市 is no current division of 辽宁省"},
           Case{&DataFiles::area_code_mergers, "辽宁省,铁岭市,24,沈阳市,peers,x\n",
                "area_code_mergers.txt:1: not an area code: 24"},
           Case{&DataFiles::area_code_mergers, "辽宁省,铁岭市,024,沈阳市,phone.dat,x\n",
                "area_code_mergers.txt:1: the evidence is fixed-line or peers, not phone.dat"},
           Case{&DataFiles::area_code_mergers,
                "辽宁省,铁岭市,024,沈阳市,peers,x\n辽宁省,铁岭市,024,沈阳市,fixed-line,x\n",
                "area_code_mergers.txt:2: duplicate entry"},
           Case{&DataFiles::overrides, "gap,1300005,1300002\n",
                "overrides.txt:1: gap ends before it begins"},
           Case{&DataFiles::overrides, "row,130000,010,北京市,北京市,北京联通GSM卡\n",
                "overrides.txt:1: not a 7-digit prefix: 130000"},
           Case{&DataFiles::overrides, "fix,1300000\n",
                "overrides.txt:1: a line begins with row or gap"},
           Case{&DataFiles::renames, "青海,海东地区,海东市,2013\n青海,玉树州,玉树市,2013\n",
                "renames.txt:2: 玉树市 is no current division of 青海"},
           Case{&DataFiles::renames, "青海,海东地区,海东市,13\n", "renames.txt:1: not a year: 13"},
           Case{&DataFiles::division_cities, "code,name,provinceCode\n6301,\"西宁市\",64\n",
                "divisions/cities.csv:2: no province of code 64"},
           Case{&DataFiles::division_provinces, "11,\"北京市\"\n",
                "divisions/provinces.csv:1: no header line"},
       }) {
    DataFiles files = SmallWorld();
    files.*c.file = c.text;
    EXPECT_EQ(ErrorOf([&] { ParseGeneratorData(files); }), c.error);
  }
}

}  // namespace
}  // namespace movaro::tablegen
