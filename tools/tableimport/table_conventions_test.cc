#include "tools/tableimport/table_conventions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tools/record/table_file_io.h"

namespace movaro::tableimport {
namespace {

// The conventions of the shipped table and the generator's cities.txt.
const TableConventions& Shipped() {
  static const TableConventions conventions(
      *record::ReadFileBytes(MOVARO_TABLE_PATH),
      *record::ReadFileBytes(MOVARO_TABLEGEN_DATA_DIR "/cities.txt"),
      *record::ReadFileBytes(MOVARO_TABLEGEN_DATA_DIR "/renames.txt"));
  return conventions;
}

TEST(TableConventionsTest, MapsEveryCommonSpellingOfAProvinceToTheTablesValue) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"广西", "广西省"},         {"广西壮族自治区", "广西省"}, {"广西省", "广西省"},
      {"内蒙古自治区", "内蒙古"}, {"内蒙古", "内蒙古"},         {"新疆维吾尔自治区", "新疆"},
      {"宁夏回族自治区", "宁夏"}, {"西藏自治区", "西藏"},       {"青海省", "青海"},
      {"北京", "北京市"},         {"重庆市", "重庆市"},         {"黑龙江", "黑龙江省"},
  };
  for (const auto& [spelling, value] : cases) {
    EXPECT_EQ(Shipped().Province(spelling), value) << spelling;
  }
  for (const char* unknown : {"火星", "广", "北京市市", "宁夏省", ""}) {
    EXPECT_EQ(Shipped().Province(unknown), std::nullopt) << unknown;
  }
}

TEST(TableConventionsTest, SpellsCitiesAsTheTableDoesWhereItKnowsThem) {
  struct Case {
    std::string province, city, expected;
  };
  const std::vector<Case> cases = {
      {"广东省", "广州", "广州市"},            // the table's 市
      {"青海", "西宁市", "西宁"},              // the table's without 市
      {"北京市", "北京", "北京市"},            // a municipality
      {"吉林省", "延边朝鲜族自治州", "延边"},  // cities.txt's short name
      {"吉林省", "延边州", "延边"},            // the short name with 州
      {"青海", "海南", "海南州"},              // not the province 海南省
      {"新疆", "哈密市", "哈密市"},            // as the table has it
      {"广东省", "深圳市", "深圳市"},          // as the table has it
      {"广东省", "南宁", "南宁"},              // not a city of that province: as it is
      {"湖北省", "襄阳", "襄阳市"},            // the table's 市
      {"湖北省", "襄樊", "襄阳市"},            // a name changed since: the current one
      {"新疆", "哈密地区", "哈密市"},          // as the records carried it before the change
      {"安徽省", "巢湖市", "合肥市"},          // merged into another city
      {"西藏", "火星", "火星"},                // unknown to the table: as it is
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Shipped().City(c.province, c.city), c.expected) << c.province << " " << c.city;
  }
}

TEST(TableConventionsTest, MakesCardTypesFromShortNameCarrierAndCard) {
  EXPECT_EQ(ParseCarrier("电信虚拟")->brand, "虚拟");
  EXPECT_EQ(ParseCarrier("广电")->word, "广电");
  for (const char* unknown : {"铁通", "虚拟", "移动 ", "中国移动", "虚拟移动"}) {
    EXPECT_EQ(ParseCarrier(unknown), std::nullopt) << unknown;
  }
  EXPECT_EQ(Shipped().CardType("新疆", *ParseCarrier("电信")), "新疆电信卡");
  EXPECT_EQ(Shipped().CardType("北京市", *ParseCarrier("联通虚拟")), "北京联通虚拟卡");
  EXPECT_EQ(Shipped().CardType("黑龙江省", *ParseCarrier("广电")), "黑龙江广电卡");
}

}  // namespace
}  // namespace movaro::tableimport
