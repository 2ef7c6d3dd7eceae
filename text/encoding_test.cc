/*
 * Tests Converter, with ToGbk, FromGbk and IsAscii, from four sides: a table of cases shared with
 * other builds, every string of one or two bytes, seeded random strings, and single edge cases.
 * The broad tests compute no expected text. They check properties instead: the output is well
 * formed according to a direct call to iconv, and strict conversion from GBK can be undone without
 * loss.
 */
#include "text/encoding.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <random>
#include <string>
#include <string_view>

#include "text/testing/encoding_cases.h"

namespace movaro::text {
namespace {

// A failed case comes back as a description, so comparing with the empty text prints it, and
// EXPECT lets the remaining cases run.
TEST(ConverterTest, SharedCases) {
  for (const testing::EncodingCase& test : testing::EncodingCases()) {
    EXPECT_EQ(testing::CheckEncodingCase(test), "");
  }
}

// Returns whether glibc's iconv reads all of `text` in `charset` without complaint: a judge
// apart from the code under test.
bool IconvAccepts(const char* charset, std::string_view text) {
  const iconv_t descriptor = iconv_open("UTF-32LE", charset);
  char* in = const_cast<char*>(text.data());
  std::size_t in_left = text.size();
  // No charset used here makes more than one code point from a byte, and a code point takes 4
  // bytes in UTF-32, so the output always fits and a failure can only be the input's. Naming the
  // byte order in UTF-32LE keeps a byte order mark out of it.
  std::string out(4 * text.size() + 4, '\0');
  char* out_bytes = out.data();
  std::size_t out_left = out.size();
  const std::size_t result = iconv(descriptor, &in, &in_left, &out_bytes, &out_left);
  iconv_close(descriptor);
  // A character cut off at the end makes iconv return -1, and a positive result counts
  // irreversible conversions; both are refused.
  return result == 0 && in_left == 0;
}

TEST(ConverterTest, EveryByteAndPairOfBytesGivesValidUtf8) {
  // The three converters serve all the inputs, so state left behind by one bad input would show up
  // in the next.
  const Converter replacing(Charset::kGbk, Charset::kUtf8, Replacement::kReplacementCharacter);
  const Converter failing(Charset::kGbk, Charset::kUtf8, Replacement::kFail);
  const Converter back(Charset::kUtf8, Charset::kGbk, Replacement::kFail);
  for (int first = 0; first < 256; ++first) {
    // A second byte of -1 means none, so each first byte is also tried alone: 256 * 257 = 65792
    // inputs.
    for (int second = -1; second < 256; ++second) {
      std::string gbk(1, static_cast<char>(first));
      if (second >= 0) gbk += static_cast<char>(second);
      std::string utf8;
      ASSERT_EQ(replacing.Append(gbk, utf8), ConversionProblem::kNone);
      ASSERT_TRUE(IconvAccepts("UTF-8", utf8)) << first << " " << second;
      std::string strict;
      // Strict conversion and iconv must agree both ways: what is refused here iconv must refuse
      // too, and what passes it must accept. 0xA1 alone, a lead byte without its trail byte, ends
      // here.
      if (failing.Append(gbk, strict) != ConversionProblem::kNone) {
        ASSERT_FALSE(IconvAccepts("GBK", gbk)) << first << " " << second;
        continue;
      }
      // What converts without a problem is GBK, and comes back byte for byte.
      ASSERT_TRUE(IconvAccepts("GBK", gbk)) << first << " " << second;
      std::string again;
      ASSERT_EQ(back.Append(strict, again), ConversionProblem::kNone);
      ASSERT_EQ(again, gbk);
    }
  }
}

TEST(ConverterTest, ArbitraryBytesGiveValidGbkAndUtf8) {
  // Bytes from the places where the rules change: ASCII, continuation bytes, lead bytes.
  constexpr unsigned char kAlphabet[] = {0x00, 0x31, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0,
                                         0xA3, 0xBF, 0xC0, 0xC2, 0xDF, 0xE0, 0xE5, 0xED,
                                         0xEF, 0xF0, 0xF4, 0xF5, 0xFE, 0xFF};
  // The fixed seed repeats the same strings on each run with the same library, so a failure can be
  // reproduced.
  std::mt19937 random(20261218);
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 1);
  std::uniform_int_distribution<int> length(1, 9);
  const Converter to_gbk(Charset::kUtf8, Charset::kGbk, Replacement::kQuestionMark);
  // Towards GBK this policy writes "?", since GBK has no U+FFFD; the output can therefore still be
  // valid GBK.
  const Converter gbk_to_gbk(Charset::kGbk, Charset::kGbk, Replacement::kReplacementCharacter);
  const Converter utf8_to_utf8(Charset::kUtf8, Charset::kUtf8, Replacement::kReplacementCharacter);
  for (int i = 0; i < 20000; ++i) {
    std::string bytes;
    for (int n = length(random); n > 0; --n) bytes += static_cast<char>(kAlphabet[pick(random)]);
    std::string gbk, clean_gbk, clean_utf8;
    to_gbk.Append(bytes, gbk);
    gbk_to_gbk.Append(bytes, clean_gbk);
    utf8_to_utf8.Append(bytes, clean_utf8);
    ASSERT_TRUE(IconvAccepts("GBK", gbk)) << ::testing::PrintToString(bytes);
    ASSERT_TRUE(IconvAccepts("GBK", clean_gbk)) << ::testing::PrintToString(bytes);
    ASSERT_TRUE(IconvAccepts("UTF-8", clean_utf8)) << ::testing::PrintToString(bytes);
  }
}

TEST(ConverterTest, AnUnassignedPairIsReplacedWhole) {
  // 0xA1 0x40 is well formed but glibc's GBK assigns it nothing (Windows maps such pairs to
  // private-use characters, so this case is not shared).
  std::string utf8;
  Converter(Charset::kGbk, Charset::kUtf8, Replacement::kReplacementCharacter)
      .Append(
          "\xA1\x40"
          "1",
          utf8);
  // One U+FFFD stands for both bytes: had only 0xA1 been replaced, 0x40 would remain as "@" before
  // the "1". The literals are split because a hex escape would take the "1" as another digit.
  EXPECT_EQ(utf8,
            "\xEF\xBF\xBD"
            "1");
}

TEST(ConverterTest, StaysUsableAfterAFailure) {
  const Converter converter(Charset::kUtf8, Charset::kGbk, Replacement::kFail);
  std::string gbk;
  // The input is the first two of the three bytes of 北. If the converter remembered them, the
  // whole character below would be misread.
  EXPECT_EQ(converter.Append("\xE5\x8C", gbk), ConversionProblem::kInvalidInput);
  // Drops whatever the failed call may have appended, so that the comparison sees the second
  // result alone.
  gbk.clear();
  EXPECT_EQ(converter.Append("\xE5\x8C\x97", gbk), ConversionProblem::kNone);
  EXPECT_EQ(gbk, "\xB1\xB1");
}

TEST(ConverterTest, ConvertsLongTexts) {
  // Longer than any buffer of the conversion, so that it is refilled.
  std::string utf8, expected;
  for (int i = 0; i < 5000; ++i) {
    utf8 +=
        "\xE6\xB2\xB3"
        "1";  // 河1
    expected +=
        "\xBA\xD3"
        "1";
  }
  // 5000 rounds make 20000 bytes of UTF-8 and 15000 of GBK.
  EXPECT_EQ(ToGbk(utf8), expected);
  EXPECT_EQ(FromGbk(expected), utf8);
}

TEST(ConverterTest, ToGbkAndFromGbkReplaceWithQuestionMarks) {
  // The two question marks have different causes: the first is a valid Hangul syllable that GBK
  // lacks, the second a byte that is not UTF-8.
  EXPECT_EQ(ToGbk("\xEA\xB0\x80"
                  "1\xFF"),
            "?1?");
  EXPECT_EQ(FromGbk("1\xB1"), "1?");
}

TEST(IsAsciiTest, LooksAtEveryByte) {
  EXPECT_TRUE(IsAscii(""));
  // The explicit length keeps the NUL from ending the text; 0x7F is the highest ASCII value.
  EXPECT_TRUE(IsAscii(std::string_view("1\0\x7F", 3)));
  // The odd byte is last of eight here and first of eight below, so a check that skips either end
  // is caught.
  EXPECT_FALSE(IsAscii("1393939\x80"));
  EXPECT_FALSE(
      IsAscii("\xFF"
              "1393939"));
}

}  // namespace
}  // namespace movaro::text
