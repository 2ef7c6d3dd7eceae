#include "lookup/library_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lookup/testing/library_environment.h"
#include "lookup/testing/text_operations.h"

namespace movaro {
namespace {

// Text operations allocate; the attach step gives them a recorded image and a heap.
class TextTest : public testing::AttachedLibraryTest {};

std::string Str(const Text& text) { return text.get() != nullptr ? text.get() : "<absent>"; }

std::vector<std::string> Pieces(const char* text, const char* separator) {
  const TextList list = Split(text, separator);
  std::vector<std::string> pieces;
  for (long i = 1; i <= list.size(); ++i) pieces.emplace_back(list[i]);
  EXPECT_EQ(list[list.size() + 1], nullptr);
  EXPECT_EQ(list[0], nullptr);
  return pieces;
}

TEST_F(TextTest, LengthCountsBytesAndReadsAbsentAsEmpty) {
  EXPECT_EQ(Length(nullptr), 0u);
  EXPECT_EQ(Length(""), 0u);
  EXPECT_EQ(Length("\xB1\xB1"
                   "1"),
            3u);
}

TEST_F(TextTest, LeftPart) {
  EXPECT_EQ(Str(LeftPart("1393939058", 7)), "1393939");
  EXPECT_EQ(Str(LeftPart("139", 7)), "139");
  // The cut falls inside a two-byte character when the count says so.
  EXPECT_EQ(Str(LeftPart("123456\xB1\xB1", 7)), "123456\xB1");
  EXPECT_EQ(Str(LeftPart("", 7)), "<absent>");
  EXPECT_EQ(Str(LeftPart(nullptr, 7)), "<absent>");
  EXPECT_EQ(Str(LeftPart("139", 0)), "<absent>");
  EXPECT_EQ(Str(LeftPart("139", -1)), "<absent>");
}

TEST_F(TextTest, FindScansByCharacters) {
  struct Case {
    const char* text;
    const char* sought;
    long position;
  } cases[] = {
      {"abcabc", "bc", 2},
      {"abc", "abc", 1},
      {"abc", "abcd", -1},
      {"abc", "", -1},
      {"", "a", -1},
      {nullptr, "a", -1},
      {"abc", nullptr, -1},
      // 0xB1 0x31 is one character: the 0x31 behind the lead byte is never a match start.
      {"\xB1"
       "1"
       "1",
       "1", 3},
      {"\xB1"
       "1",
       "1", -1},
      {"\xB1\xB1"
       "12",
       "12", 3},
      // A lead byte as the last byte steps past the end without reading beyond it.
      {"a\xB1", "b", -1},
      {"\r\n,", ",", 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Find(c.text, c.sought), c.position)
        << (c.text ? c.text : "null") << " / " << (c.sought ? c.sought : "null");
  }
}

TEST_F(TextTest, MiddlePart) {
  EXPECT_EQ(Str(MiddlePart("abcdef", 2, 3)), "bcd");
  EXPECT_EQ(Str(MiddlePart("abcdef", 5, 51)), "ef");
  EXPECT_EQ(Str(MiddlePart("abcdef", 6, 1)), "f");
  EXPECT_EQ(Str(MiddlePart("abcdef", 7, 1)), "<absent>");
  EXPECT_EQ(Str(MiddlePart("abcdef", 0, 2)), "ab");
  EXPECT_EQ(Str(MiddlePart("abcdef", -5, 2)), "ab");
  EXPECT_EQ(Str(MiddlePart("abcdef", 2, 0)), "<absent>");
  EXPECT_EQ(Str(MiddlePart("", 1, 2)), "<absent>");
}

TEST_F(TextTest, Split) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Pieces("a,b,c", ","), (V{"a", "b", "c"}));
  EXPECT_EQ(Pieces(",a,,b", ","), (V{"", "a", "", "b"}));
  // A separator at the end gives no empty piece after it.
  EXPECT_EQ(Pieces("a,b,", ","), (V{"a", "b"}));
  EXPECT_EQ(Pieces(",", ","), (V{""}));
  EXPECT_EQ(Pieces("", ","), V{});
  EXPECT_EQ(Pieces(nullptr, ","), V{});
  EXPECT_EQ(Pieces("a", "\r\n"), (V{"a"}));
  EXPECT_EQ(Pieces("ab\r\ncd\r\n", "\r\n"), (V{"ab", "cd"}));
  EXPECT_EQ(Pieces("\r\n\r\nx", "\r\n"), (V{"", "", "x"}));
  // A comma behind a lead byte belongs to its character and splits nothing.
  EXPECT_EQ(Pieces("\xB1,x,y", ","), (V{"\xB1,x", "y"}));
}

TEST_F(TextTest, JoinLeavesOutAbsentTexts) {
  EXPECT_EQ(Str(Join({"a", nullptr, "", "bc"})), "abc");
  EXPECT_EQ(Str(Join({nullptr})), "");
}

TEST_F(TextTest, TextReleasesConstantsWithoutFreeingThem) {
  Text empty(kEmptyText);
  empty = Text(kEmptyText);
  EXPECT_EQ(empty.get(), kEmptyText);
  Text owned = LeftPart("abc", 2);
  EXPECT_EQ(Str(owned), "ab");
}

}  // namespace
}  // namespace movaro
