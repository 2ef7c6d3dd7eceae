#include "tools/movaro/encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <system_error>

namespace movaro::cli {
namespace {

TEST(Utf8ToGbkTest, ConvertsNumbers) {
  struct Case {
    const char* utf8;
    const char* gbk;
  } const cases[] = {
      {"", ""},
      {"13939390587", "13939390587"},
      {"\xE5\x8C\x97\xE4\xBA\xAC\xE5\xB8\x82"
       "1",
       "\xB1\xB1\xBE\xA9\xCA\xD0"
       "1"},                     // 北京市1
      {"\xE2\x82\xAC", "\x80"},  // the euro sign, one byte in code page 936
  };
  const Utf8ToGbk converter;
  std::string gbk = "left over";
  for (const auto& c : cases) {
    EXPECT_EQ(converter.Convert(c.utf8, gbk), InputProblem::kNone) << c.utf8;
    EXPECT_EQ(gbk, c.gbk) << c.utf8;
  }
}

TEST(Utf8ToGbkTest, TellsInvalidUtf8FromCharactersThatGbkLacks) {
  struct Case {
    const char* utf8;
    InputProblem problem;
  } const cases[] = {
      {"\xFF"
       "1393939",
       InputProblem::kInvalidUtf8},
      {"1393939\xE5\x8C", InputProblem::kInvalidUtf8},  // cut off inside a character
      {"\xC0\xB1"
       "393939",
       InputProblem::kInvalidUtf8},                          // overlong form of '1'
      {"\xED\xA0\x80", InputProblem::kInvalidUtf8},          // a surrogate
      {"\xE5\x8C\x97\xFF", InputProblem::kInvalidUtf8},      // after a good character
      {"1393939\xF0\x9F\x98\x80", InputProblem::kNotInGbk},  // an emoji
      {"\xEA\xB0\x80", InputProblem::kNotInGbk},             // a Hangul syllable
  };
  const Utf8ToGbk converter;
  std::string gbk;
  for (const auto& c : cases) EXPECT_EQ(converter.Convert(c.utf8, gbk), c.problem) << c.utf8;
  // A failure leaves the converter fit for the next number.
  EXPECT_EQ(converter.Convert("\xE5\x8C\x97", gbk), InputProblem::kNone);
  EXPECT_EQ(gbk, "\xB1\xB1");
}

struct GbkCase {
  const char* gbk;
  const char* utf8;
};

// GBK texts and their UTF-8 forms, with U+FFFD for every byte that begins no character.
const GbkCase kGbkCases[] = {
    {"", ""},
    {"0393", "0393"},
    {"\xBA\xD3\xC4\xCF\xCA\xA1", "\xE6\xB2\xB3\xE5\x8D\x97\xE7\x9C\x81"},  // 河南省
    {"12\xB1", "12\xEF\xBF\xBD"},                                          // a cut character
    {"\xFF"
     "1",
     "\xEF\xBF\xBD"
     "1"},                                              // no GBK byte
    {"\xA1\x20\xB1\xB1", "\xEF\xBF\xBD \xE5\x8C\x97"},  // a bad second byte
};

TEST(GbkToUtf8Test, ConvertsAndReplacesWhatIsNoGbk) {
  const GbkToUtf8 converter;
  for (const auto& c : kGbkCases) {
    std::string utf8 = "kept:";
    converter.Append(c.gbk, utf8);
    EXPECT_EQ(utf8, std::string("kept:") + c.utf8) << c.gbk;
  }
}

TEST(IconvHandleTest, ThrowsForAConversionThatIconvLacks) {
  EXPECT_THROW(IconvHandle("UTF-8", "NO-SUCH-CHARSET"), std::system_error);
}

}  // namespace
}  // namespace movaro::cli
