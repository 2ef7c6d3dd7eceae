#include "tools/record/prefix_record.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace movaro::record {
namespace {

TEST(PrefixRecordTest, ParsesExactlyFiveFields) {
  struct Case {
    std::string line;
    std::optional<PrefixRecord> record;
  };
  for (const Case& c : {
           Case{"1300000,010,a,b,c", PrefixRecord{"1300000", "010", "a", "b", "c"}},
           // GBK 北京市 and 北京联通GSM卡: bytes of 0x80 and more are no separators
           Case{"1300000,010,\xB1\xB1\xBE\xA9\xCA\xD0,\xB1\xB1\xBE\xA9\xCA\xD0,"
                "\xB1\xB1\xBE\xA9\xC1\xAA\xCD\xA8GSM\xBF\xA8",
                PrefixRecord{"1300000", "010", "\xB1\xB1\xBE\xA9\xCA\xD0",
                             "\xB1\xB1\xBE\xA9\xCA\xD0",
                             "\xB1\xB1\xBE\xA9\xC1\xAA\xCD\xA8GSM\xBF\xA8"}},
           // empty fields stay, the last one too, for the checker to name
           Case{",,,,", PrefixRecord{}},
           Case{"1300000,010,a,b,", PrefixRecord{"1300000", "010", "a", "b", ""}},
           // a line end is not the parser's to remove
           Case{"1300000,010,a,b,c\r", PrefixRecord{"1300000", "010", "a", "b", "c\r"}},
           Case{"", std::nullopt},
           Case{"1300000,010,a,b", std::nullopt},
           Case{"1300000,010,a,b,c,", std::nullopt},
           Case{"1300000,010,a,b,c,d", std::nullopt},
       }) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(ParsePrefixRecord(c.line), c.record);
    EXPECT_EQ(FieldCount(c.line) == kFieldCount, c.record.has_value());
  }
}

TEST(PrefixRecordTest, APrefixIsExactlyTheKeyLengthInAsciiDigits) {
  for (const std::string_view prefix : {"1300000", "1999999", "0000000"}) {
    EXPECT_TRUE(IsPrefix(prefix)) << prefix;
  }
  // One digit short or over, a sign, a space, a digit's neighbours in ASCII ('/' and ':'), a
  // NUL inside, and a full-width 1 in GBK at the end.
  using namespace std::string_view_literals;
  for (const std::string_view text :
       {""sv, "130000"sv, "13000000"sv, "+130000"sv, "130000 "sv, "13/0000"sv, "13:0000"sv,
        "130\0"
        "000"sv,
        "13000\xA3\xB1"sv}) {
    EXPECT_FALSE(IsPrefix(text)) << text;
  }
}

TEST(PrefixRecordTest, FormatsWhatItParses) {
  for (const std::string line : {"1300000,010,a,b,c", ",,,,", "1899999,0991,x,,y"}) {
    const std::optional<PrefixRecord> record = ParsePrefixRecord(line);
    ASSERT_TRUE(record) << line;
    EXPECT_EQ(FormatPrefixRecord(*record), line);
  }
  EXPECT_EQ(FieldCount("a,b,c,d,e,f,g"), 7u);
  EXPECT_EQ(FieldCount(""), 1u);
}

}  // namespace
}  // namespace movaro::record
