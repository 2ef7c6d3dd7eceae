#include "text/carrier.h"

#include <gtest/gtest.h>

#include <string>

#include "text/encoding.h"

namespace movaro::text {
namespace {

std::string Gbk(std::string_view utf8) {
  std::string out;
  Converter(Charset::kUtf8, Charset::kGbk, Replacement::kFail).Append(utf8, out);
  return out;
}

TEST(CarrierWordTest, NamesTheWordThatTheCardTypeCarries) {
  struct Case {
    const char* card_type;
    const char* carrier;
  };
  const Case cases[] = {
      {"河南移动全球通卡", "移动"},
      {"广东电信CDMA卡", "电信"},
      {"北京联通GSM卡", "联通"},
      {"北京广电卡", "广电"},
      {"江苏联通如意通卡", "联通"},
      // The word that begins first, where a name holds two.
      {"广电移动卡", "广电"},
      {"中国电信联通卡", "电信"},
      {"", ""},
      {"GSM卡", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CarrierWord(c.card_type, Charset::kUtf8), c.carrier) << c.card_type;
    EXPECT_EQ(CarrierWord(Gbk(c.card_type), Charset::kGbk), Gbk(c.carrier)) << c.card_type;
  }
}

TEST(CarrierWordTest, FindsNoWordAcrossTwoGbkCharacters) {
  // 移动 is D2C6 B6AF. In 耙贫 and the character AF40 (B0D2 C6B6 AF40) those four bytes
  // appear one byte in, without forming the word.
  const std::string text = "\xB0\xD2\xC6\xB6\xAF\x40";
  EXPECT_EQ(CarrierWord(text, Charset::kGbk), "");
}

}  // namespace
}  // namespace movaro::text
