// movaro_find and movaro_find_many through the shared library, as a binding calls them, with the
// shipped table's answers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "movaro_utf8.h"

namespace {

struct Case {
  const char* number;
  int result;
  const char* prefix;
  const char* area_code;
  const char* province;
  const char* city;
  const char* card_type;
  const char* carrier;
};

// "河南省", "濮阳市", "河南移动全球通卡" and the others in UTF-8, as callers read them.
const Case kCases[] = {
    {"13939390587", 1, "1393939", "0393", "河南省", "濮阳市", "河南移动全球通卡", "移动"},
    {"+86 139-3939-0587", 1, "1393939", "0393", "河南省", "濮阳市", "河南移动全球通卡", "移动"},
    {"+8613939390587", 1, "1393939", "0393", "河南省", "濮阳市", "河南移动全球通卡", "移动"},
    {"0086 (139) 3939.0587", 1, "1393939", "0393", "河南省", "濮阳市", "河南移动全球通卡", "移动"},
    {"１３９３９３９０５８７", 1, "1393939", "0393", "河南省", "濮阳市", "河南移动全球通卡",
     "移动"},
    // Seven digits are no mobile number: looked up as written, as the tool does.
    {"1300000", 1, "1300000", "010", "北京市", "北京市", "北京联通GSM卡", "联通"},
    // The same answer for another prefix: what a thread remembers of an answer keeps none.
    {"13000109999", 1, "1300010", "010", "北京市", "北京市", "北京联通GSM卡", "联通"},
    {"1899999", 1, "1899999", "0991", "新疆", "乌鲁木齐", "新疆电信CDMA卡", "电信"},
    {"1303002", 1, "1303002", "0451", "黑龙江省", "哈尔滨市", "黑龙江联通校园亲情卡", "联通"},
    // Found nowhere: the prefix, and no fields.
    {"10000000000", 0, "1000000", "", "", "", "", ""},
    {"1000000 and more", 0, "1000000", "", "", "", "", ""},
    // Shorter than the key: the empty answer, so no prefix.
    {"130000", 0, "", "", "", "", "", ""},
    {"", 0, "", "", "", "", "", ""},
    {nullptr, 0, "", "", "", "", "", ""},
    // Unusable: not UTF-8, a character that GBK lacks, a key that begins with no ASCII.
    {"\xFF"
     "13939390587",
     -1, "", "", "", "", "", ""},
    {"\xF0\x9F\x98\x80"
     "13939390587",
     -1, "", "", "", "", "", ""},
    {"北京市,北京", -1, "", "", "", "", "", ""},
    {"139393\xE5\x8C\x97", -1, "", "", "", "", "", ""},
};

void ExpectAnswer(const Case& c, int result, const movaro_answer& answer) {
  SCOPED_TRACE(c.number != nullptr ? c.number : "(null)");
  EXPECT_EQ(result, c.result);
  EXPECT_STREQ(answer.prefix, c.prefix);
  EXPECT_STREQ(answer.area_code, c.area_code);
  EXPECT_STREQ(answer.province, c.province);
  EXPECT_STREQ(answer.city, c.city);
  EXPECT_STREQ(answer.card_type, c.card_type);
  EXPECT_STREQ(answer.carrier, c.carrier);
}

// Returns whether every byte of `field` behind its text is NUL, so that nothing of what the
// caller's memory held survives.
template <std::size_t N>
bool ZeroPadded(const char (&field)[N]) {
  for (std::size_t i = std::strlen(field); i < N; ++i) {
    if (field[i] != '\0') return false;
  }
  return true;
}

TEST(Utf8ExportsTest, FindAnswersAsTheToolReadsNumbers) {
  for (const Case& c : kCases) {
    movaro_answer answer;
    std::memset(&answer, 0x55, sizeof answer);
    ExpectAnswer(c, movaro_find(c.number, &answer), answer);
    EXPECT_TRUE(ZeroPadded(answer.prefix) && ZeroPadded(answer.area_code) &&
                ZeroPadded(answer.province) && ZeroPadded(answer.city) &&
                ZeroPadded(answer.card_type) && ZeroPadded(answer.carrier));
  }
}

TEST(Utf8ExportsTest, FindManyAnswersEachAndCountsTheFound) {
  std::vector<const char*> numbers;
  std::size_t expected_found = 0;
  for (const Case& c : kCases) {
    numbers.push_back(c.number);
    if (c.result == 1) ++expected_found;
  }
  std::vector<movaro_answer> answers(numbers.size());
  EXPECT_EQ(movaro_find_many(numbers.data(), numbers.size(), answers.data()), expected_found);
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    movaro_answer one;
    const int result = movaro_find(numbers[i], &one);
    ExpectAnswer(kCases[i], result, answers[i]);
  }
  EXPECT_EQ(movaro_find_many(nullptr, 0, nullptr), 0u);
}

// The tool's limit: 1024 bytes are looked up by their first seven, 1025 are refused.
TEST(Utf8ExportsTest, LongestNumberIsTheTools) {
  movaro_answer answer;
  const std::string longest = "1393939" + std::string(1024 - 7, '0');
  EXPECT_EQ(movaro_find(longest.c_str(), &answer), 1);
  EXPECT_STREQ(answer.city, "濮阳市");
  EXPECT_EQ(movaro_find((longest + "0").c_str(), &answer), -1);
  EXPECT_STREQ(answer.prefix, "");
}

}  // namespace
