// FindAnswer with fake lookups: what no shipped table holds, the carrier 广电, fields too long
// for their arrays, bytes that are not GBK, answers of an unknown form and an unbound Movaro.
#include "utf8/find_answer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "movaro.h"

namespace movaro::utf8 {
namespace {

// The answer that the fake lookup writes, GBK.
std::string fake_answer;

void MOVARO_CALL FakeZhm(const char*, char* buffer) {
  ASSERT_LE(fake_answer.size(), std::size_t{MOVARO_MAX_ANSWER});
  std::memcpy(buffer, fake_answer.data(), fake_answer.size());
}

std::string AnswerOf(const std::string& area_code, const std::string& province,
                     const std::string& city, const std::string& card_type) {
  return MOVARO_LABEL_AREA_CODE + area_code + "\r\n" + MOVARO_LABEL_PROVINCE + province + "\r\n" +
         MOVARO_LABEL_CITY + city + "\r\n" + MOVARO_LABEL_CARD_TYPE + card_type + "\r\n";
}

int Find(const std::string& answer_text, movaro_answer& answer) {
  fake_answer = answer_text;
  Workspace workspace;
  return FindAnswer("19212345678", &FakeZhm, workspace, answer);
}

// "北京广电卡" in GBK: 北 京 广 电 卡.
constexpr char kBroadcastCard[] = "\xB1\xB1\xBE\xA9\xB9\xE3\xB5\xE7\xBF\xA8";

TEST(FindAnswerTest, CarrierOfTheCardType) {
  movaro_answer answer;
  EXPECT_EQ(Find(AnswerOf("010", "\xB1\xB1\xBE\xA9", "\xB1\xB1\xBE\xA9", kBroadcastCard), answer),
            1);
  EXPECT_STREQ(answer.prefix, "1921234");
  EXPECT_STREQ(answer.province, "北京");
  EXPECT_STREQ(answer.card_type, "北京广电卡");
  EXPECT_STREQ(answer.carrier, "广电");
  // A card type that names no carrier has none.
  EXPECT_EQ(Find(AnswerOf("010", "\xB1\xB1\xBE\xA9", "\xB1\xB1\xBE\xA9", "GSM"), answer), 1);
  EXPECT_STREQ(answer.carrier, "");
}

// A table of one's own may hold longer fields than the arrays: each is cut before the
// character that does not fit, never inside one, and the carrier comes from the whole card type.
TEST(FindAnswerTest, LongFieldsAreCutAtWholeCharacters) {
  // 44 of the 47 bytes that an answer leaves its fields: 60 bytes of 卡 and 广电 in UTF-8,
  // of which 广 still fits.
  std::string long_card_type;
  for (int i = 0; i < 20; ++i) long_card_type += "\xBF\xA8";  // 卡
  long_card_type += "\xB9\xE3\xB5\xE7";                       // 广电
  movaro_answer answer;
  EXPECT_EQ(Find(AnswerOf("1", "x", "y", long_card_type), answer), 1);
  EXPECT_EQ(std::strlen(answer.card_type), 63u);
  EXPECT_EQ(std::string(answer.card_type).substr(57), "卡广");
  EXPECT_STREQ(answer.carrier, "广电");
  EXPECT_EQ(Find(AnswerOf("0123456789", "x", "y", "z"), answer), 1);
  EXPECT_STREQ(answer.area_code, "0123456");

  std::string province(40, 'a');
  province += "\xB1\xB1";  // 北
  EXPECT_EQ(Find(AnswerOf("1", province.substr(28), "x", "y"), answer), 1);
  EXPECT_STREQ(answer.province, "aaaaaaaaaaaa北");
  EXPECT_EQ(Find(AnswerOf("1", province.substr(10), "x", "y"), answer), 1);
  EXPECT_EQ(std::string(answer.province), std::string(30, 'a'));
}

// Bytes of a table that are not GBK show as U+FFFD, as the tool shows them.
TEST(FindAnswerTest, BytesThatAreNotGbkShowAsReplacement) {
  movaro_answer answer;
  EXPECT_EQ(Find(AnswerOf("010", "\xFF\xB1\xB1", "x", "y"), answer), 1);
  EXPECT_STREQ(answer.province, "\xEF\xBF\xBD北");
}

TEST(FindAnswerTest, AnswerOfUnknownFormOrNoLookupIsUnusable) {
  movaro_answer answer;
  EXPECT_EQ(Find("not an answer", answer), -1);
  EXPECT_STREQ(answer.prefix, "");
  Workspace workspace;
  EXPECT_EQ(FindAnswer("13939390587", nullptr, workspace, answer), -1);
  EXPECT_STREQ(answer.prefix, "");
}

}  // namespace
}  // namespace movaro::utf8
