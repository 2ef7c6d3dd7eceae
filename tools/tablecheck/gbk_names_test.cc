#include "tools/tablecheck/gbk_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "text/encoding.h"
#include "tools/record/prefix_record.h"
#include "tools/record/table_file_io.h"

namespace movaro::tablecheck {
namespace {

// The province values and carrier words are written once, in gbk_names.cc, as GBK bytes with
// their UTF-8 spelling beside them; the generator and the import take them from there.
TEST(GbkNamesTest, EachNameSpellsTheSameTextInBothEncodings) {
  for (const std::span<const GbkName> names : {Provinces(), CarrierWords()}) {
    std::set<std::string_view> distinct;
    for (const GbkName& name : names) {
      EXPECT_EQ(text::ToGbk(name.utf8), name.gbk) << name.utf8;
      EXPECT_EQ(Printable(name.gbk), name.utf8);
      EXPECT_TRUE(distinct.insert(name.gbk).second) << name.utf8 << " twice";
    }
  }
  EXPECT_EQ(Provinces().size(), 31u);
  EXPECT_EQ(CarrierWords().size(), 4u);
}

// Both shipped tables name every province value and no other, and begin each card type with
// the short province and a carrier word; the 22 blocks have the first three words only.
TEST(GbkNamesTest, AreTheNamesOfTheShippedTables) {
  std::set<std::string> provinces;
  for (const GbkName& province : Provinces()) provinces.emplace(province.gbk);
  for (const char* path : {MOVARO_TABLE_PATH, MOVARO_ALL_BLOCKS_TABLE_PATH}) {
    SCOPED_TRACE(path);
    const std::optional<std::string> table = record::ReadFileBytes(path);
    ASSERT_TRUE(table);
    std::set<std::string> table_provinces;
    std::set<const GbkName*> table_carriers;
    std::size_t start = 0;
    for (std::size_t end; (end = table->find("\r\n", start)) != std::string::npos;
         start = end + 2) {
      const std::optional<record::PrefixRecord> record =
          record::ParsePrefixRecord(std::string_view(*table).substr(start, end - start));
      ASSERT_TRUE(record);
      table_provinces.insert(record->province);
      const GbkName* carrier = CarrierWordOf(record->province, record->card_type);
      ASSERT_NE(carrier, nullptr) << Printable(record->card_type);
      table_carriers.insert(carrier);
    }
    EXPECT_EQ(table_provinces, provinces);
    EXPECT_TRUE(table_carriers.contains(&CarrierWords()[0]));
    EXPECT_TRUE(table_carriers.contains(&CarrierWords()[1]));
    EXPECT_TRUE(table_carriers.contains(&CarrierWords()[2]));
    if (std::string_view(path) == MOVARO_TABLE_PATH) {
      EXPECT_EQ(table_carriers.size(), 3u);
    }
  }
}

}  // namespace
}  // namespace movaro::tablecheck
