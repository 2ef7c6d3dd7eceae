#include "tools/tablegen/bson_strings.h"

#include <gtest/gtest.h>

#include <string>

#include "tools/tablegen/generator_data.h"
#include "tools/tablegen/prefix_map.h"

namespace movaro::tablegen {
namespace {

// Returns `value` as BSON's little-endian int32.
std::string Int32(std::uint32_t value) {
  std::string bytes;
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((value >> shift) & 0xFF);
  return bytes;
}

// Returns a string element of key `key`.
std::string StringElement(const std::string& key, const std::string& value) {
  return std::string("\x02") + key + '\0' + Int32(static_cast<std::uint32_t>(value.size() + 1)) +
         value + '\0';
}

// Returns a document of `elements`, with its size and final NUL.
std::string Document(const std::string& elements) {
  return Int32(static_cast<std::uint32_t>(elements.size() + 5)) + elements + '\0';
}

// Returns the message of the GeneratorError that parsing `bytes` throws, or "".
std::string ErrorOf(const std::string& bytes) {
  try {
    ParseBsonStrings(bytes, "86.bson");
  } catch (const GeneratorError& error) {
    return error.what();
  }
  return "";
}

TEST(BsonStringsTest, ReadsAFlatDocumentOfStrings) {
  const std::string bytes =
      Document(StringElement("10", "北京市") + StringElement("851", "贵州省贵阳市、遵义市") +
               StringElement("1300000", ""));
  const auto entries = ParseBsonStrings(bytes, "86.bson");
  EXPECT_EQ(entries, (std::vector<std::pair<std::string, std::string>>{
                         {"10", "北京市"}, {"851", "贵州省贵阳市、遵义市"}, {"1300000", ""}}));
  EXPECT_TRUE(ParseBsonStrings(Document(""), "86.bson").empty());
}

TEST(BsonStringsTest, RefusesWhatIsNotThatShape) {
  const std::string good = Document(StringElement("10", "北京市"));
  std::string wrong_length = good;
  wrong_length[8] = 0x7F;  // the string's length, far past the end
  std::string no_nul_end = good;
  no_nul_end[no_nul_end.size() - 2] = 'x';  // the string's NUL
  struct Case {
    std::string bytes;
    const char* error;
  };
  for (const Case& c : {
           Case{good.substr(0, 3), "86.bson: byte 3: the document is cut short"},
           Case{good + "x", "86.bson: byte 4: the document's size is 23, the file's 24"},
           Case{Document(std::string("\x10") + "10" + '\0' + Int32(7)),
                "86.bson: byte 5: a value of type 16, not string"},
           Case{wrong_length, "86.bson: byte 12: a string's length runs past the document"},
           Case{no_nul_end, "86.bson: byte 22: a string does not end in NUL"},
           Case{Int32(9) + "\x02" + "10xx", "86.bson: byte 5: a key has no end"},
       }) {
    EXPECT_EQ(ErrorOf(c.bytes), c.error);
  }
}

TEST(PrefixMapTest, AnswersByTheLongestPrefix) {
  const PrefixMap map({{"1349", "北京市"}, {"1349045", "福建省泉州市"}, {"24", "辽宁省沈阳市"}});
  struct Case {
    const char* digits;
    const char* prefix;  // null: no entry
  };
  for (const Case& c :
       {Case{"13490450000", "1349045"}, Case{"13490460000", "1349"}, Case{"2410000", "24"},
        Case{"134", nullptr}, Case{"13500000000", nullptr}}) {
    const auto match = map.Find(c.digits);
    ASSERT_EQ(match.has_value(), c.prefix != nullptr) << c.digits;
    if (match) {
      EXPECT_EQ(match->prefix, c.prefix) << c.digits;
    }
  }
}

}  // namespace
}  // namespace movaro::tablegen
