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
  static const TableConventions conventions = [] {
    std::string unreadable;
    return TableConventions(
        *ReadConventionFiles(MOVARO_TABLE_PATH, MOVARO_TABLEGEN_DATA_DIR, unreadable));
  }();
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
    std::string province, city, area_code, expected;
  };
  const std::vector<Case> cases = {
      {"广东省", "广州", "020", "广州市"},             // the table's 市
      {"青海", "西宁市", "0971", "西宁"},              // the table's without 市
      {"北京市", "北京", "010", "北京市"},             // a municipality
      {"吉林省", "延边朝鲜族自治州", "0433", "延边"},  // cities.txt's short name
      {"吉林省", "延边州", "0433", "延边"},            // the short name with 州
      {"青海", "海南", "0974", "海南州"},              // not the province 海南省
      {"新疆", "哈密市", "0902", "哈密市"},            // as the table has it
      {"广东省", "深圳市", "0755", "深圳市"},          // as the table has it
      {"广东省", "南宁", "0771", "南宁"},              // not a city of that province: as it is
      {"湖北省", "襄阳", "0710", "襄阳市"},            // the table's 市
      {"湖北省", "襄樊", "0710", "襄阳市"},            // a name changed since: the current one
      {"新疆", "哈密地区", "0902", "哈密市"},  // as the records carried it before the change
      {"安徽省", "巢湖市", "0551", "合肥市"},  // merged into another city
      {"西藏", "火星", "0891", "火星"},        // unknown to the table: as it is
      // Old names of the import's old_names.txt.
      {"云南省", "思茅", "0879", "普洱市"},
      {"陕西省", "商州", "0914", "商洛市"},
      // Current divisions that the table does not name, without 市 or in full.
      {"海南省", "三亚", "0898", "三亚市"},
      {"海南省", "儋州", "0898", "儋州市"},
      {"河南省", "济源", "0391", "济源市"},
      {"湖北省", "天门", "0728", "天门市"},
      {"湖北省", "神农架", "0719", "神农架林区"},
      {"新疆", "可克达拉", "0999", "可克达拉市"},
      {"海南省", "陵水黎族自治县", "0898", "陵水"},  // the short form
      {"海南省", "陵水", "0898", "陵水"},
      // Seats and county-level cities go under their prefecture where the codes agree.
      {"内蒙古", "海拉尔", "0470", "呼伦贝尔市"},
      {"内蒙古", "海拉尔区", "0470", "呼伦贝尔市"},
      {"湖南省", "吉首市", "0743", "湘西"},
      {"河南省", "潢川县", "0376", "信阳市"},
      {"青海", "共和", "0974", "海南州"},
      {"湖北省", "江汉", "0728", "仙桃市"},  // a region, under the city its code names
      // Cities of their own: a code of their own, or 重庆's districts.
      {"新疆", "奎屯", "0992", "奎屯市"},
      {"新疆", "奎屯市", "0999", "伊犁"},  // with its prefecture's code, under it
      {"青海", "格尔木市", "0979", "格尔木市"},
      {"重庆市", "万州", "023", "万州"},
      {"重庆市", "万州区", "023", "万州"},
  };
  for (const Case& c : cases) {
    const CityName city = Shipped().City(c.province, c.city, c.area_code);
    EXPECT_EQ(city.name, c.expected) << c.province << " " << c.city;
    EXPECT_EQ(city.unmatched_prefecture, "") << c.province << " " << c.city;
  }
  // A seat whose row has another code than its prefecture's is moved nowhere.
  const CityName seat = Shipped().City("新疆", "库尔勒", "0991");
  EXPECT_EQ(seat.name, "库尔勒");
  EXPECT_EQ(seat.unmatched_prefecture, "巴音郭楞");
}

TEST(TableConventionsTest, RefusesOnlyACodeThatTheMapGivesToOtherCities) {
  struct Case {
    std::string province, city, area_code;
    bool refused;
  };
  const std::vector<Case> cases = {
      {"广西省", "南宁市", "0771", false},
      {"广西省", "南宁市", "0755", true},   // 深圳's
      {"广西省", "南宁市", "0772", true},   // 柳州's, in the same province
      {"广西省", "南宁市", "0700", false},  // nobody's: the file's code stands
      {"火星", "火星", "0755", true},       // a city the map lacks, with a known code
      {"新疆", "奎屯市", "0992", false},    // a code of its own
      {"新疆", "伊犁", "0992", true},       // 奎屯's, not its prefecture's
      {"青海", "格尔木市", "0979", false},
      {"重庆市", "万州", "023", false},  // shared with 重庆市
      {"重庆市", "重庆市", "023", false},
      {"海南省", "陵水", "0898", false},    // Hainan's one code
      {"新疆", "阿拉尔市", "0997", false},  // a Corps city, in 阿克苏
      // Merged into a neighbour's code, and the old code, which the map gives to nobody now.
      {"辽宁省", "本溪市", "024", false},
      {"辽宁省", "本溪市", "0414", false},
      {"河南省", "开封市", "0371", false},
      {"河南省", "开封市", "0378", false},
      {"辽宁省", "鞍山市", "024", true},  // 沈阳's and its merged cities', not 鞍山's
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Shipped().OtherCitiesOfAreaCode(c.province, c.city, c.area_code).has_value(),
              c.refused)
        << c.province << " " << c.city << " " << c.area_code;
  }
  EXPECT_EQ(Shipped().OtherCitiesOfAreaCode("广西省", "南宁市", "0772"),
            "广西省 柳州市, 广西省 来宾市");
  EXPECT_EQ(Shipped().AreaCodesOf("广西省", "南宁市"), "0771");
  EXPECT_EQ(Shipped().AreaCodesOf("火星", "火星"), "");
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
