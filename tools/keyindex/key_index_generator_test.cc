#include "tools/keyindex/key_index_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "lookup/key_index.h"
#include "movaro.h"

namespace movaro::keyindex {
namespace {

using Positions = std::map<std::uint32_t, std::uint32_t>;

// Returns the numbers of the array initializer that follows `name` in `source`.
std::vector<long> ArrayValues(const std::string& source, const std::string& name) {
  const std::size_t begin = source.find('{', source.find(name));
  const std::size_t end = source.find('}', begin);
  std::string numbers = source.substr(begin + 1, end - begin - 1);
  for (char& c : numbers) {
    if (c == ',') c = ' ';
  }
  std::istringstream stream(numbers);
  std::vector<long> values;
  for (long value; stream >> value;) values.push_back(value);
  return values;
}

TEST(ScanKeyPositionsTest, KeepsTheFirstOccurrenceOnACharacterBoundary) {
  struct Case {
    std::string table;
    Positions first;
    bool low_bytes_start_characters;
  } cases[] = {
      {"1300000,010\r\n1300001,0519\r\n", {{1300000, 0}, {1300001, 13}}, true},
      // a later occurrence of the same key does not count
      {"1300000,a\r\n1300000,b\r\n", {{1300000, 0}}, true},
      // eight digits hold two keys
      {"13000001", {{1300000, 0}, {3000001, 1}}, true},
      // the scan steps over "1" as the second byte of a character; the bytes stay invalid
      {"\xB1"
       "12345678",
       {{2345678, 2}},
       false},
      // a key that just fits at the end counts; six digits there do not
      {"\xB1\xB1,1234567", {{1234567, 3}}, true},
      {"\xB1\xB1,123456", {}, true},
  };
  for (const Case& c : cases) {
    const KeyPositions positions = ScanKeyPositions(c.table);
    EXPECT_EQ(positions.first, c.first) << c.table;
    EXPECT_EQ(positions.low_bytes_start_characters, c.low_bytes_start_characters) << c.table;
    EXPECT_EQ(positions.file_length, c.table.size()) << c.table;
    EXPECT_EQ(positions.table_length, c.table.size()) << c.table;
  }
}

TEST(ScanKeyPositionsTest, NotesThePairsThatBeginOnACharacterBoundary) {
  const KeyPositions positions = ScanKeyPositions(
      "\xB1"
      "12,\xB1\xB1");
  const auto pair = [](unsigned char first, unsigned char second) { return first << 8 | second; };
  EXPECT_TRUE(positions.boundary_pairs[pair(0xB1, '1')]);
  EXPECT_FALSE(positions.boundary_pairs[pair('1', '2')]);  // "1" is a second byte
  EXPECT_TRUE(positions.boundary_pairs[pair('2', ',')]);
  EXPECT_TRUE(positions.boundary_pairs[pair(',', 0xB1)]);
  EXPECT_TRUE(positions.boundary_pairs[pair(0xB1, 0xB1)]);
  EXPECT_EQ(positions.boundary_pairs.count(), 4u);
}

TEST(ScanKeyPositionsTest, StopsAtTheFirstNul) {
  const std::string table(
      "1300000,a\r\n\0"
      "1300001,b\r\n",
      22);
  const KeyPositions positions = ScanKeyPositions(table);
  EXPECT_EQ(positions.file_length, 22u);
  EXPECT_EQ(positions.table_length, 11u);
  EXPECT_EQ(positions.first, (Positions{{1300000, 0}}));
}

// Returns the answer that the four fields make under the labels.
std::string Answer(const std::string& area_code, const std::string& province,
                   const std::string& city, const std::string& card_type) {
  return MOVARO_LABEL_AREA_CODE + area_code + "\r\n" + MOVARO_LABEL_PROVINCE + province + "\r\n" +
         MOVARO_LABEL_CITY + city + "\r\n" + MOVARO_LABEL_CARD_TYPE + card_type + "\r\n";
}

TEST(LiteralAnswerTest, CutsTheFieldsOutOfTheWindowAsTheTextOperationsDo) {
  const std::string line51 = "1303002,0451,AAAAAAAA,BBBBBBBB,CCCCCCCCCCCCCCCCCCCC";
  const std::string line49 = "1301298,0531,AAAAAA,BBBBBB,CCCCCCCCCCCCCCCCCCCCCC";
  ASSERT_EQ(line51.size(), 51u);
  ASSERT_EQ(line49.size(), 49u);
  const struct Case {
    const char* what;
    std::string text;
    std::size_t position;
    std::string answer;
  } cases[] = {
      {"found nowhere", "1300000,010,A,B,C\r\n", std::string::npos, Answer("", "", "", "")},
      {"a short line and the start of the next", "1300000,010,A,B,C\r\n1300001,0519,D,E,F\r\n", 0,
       Answer("010", "A", "B", "C")},
      // the window is the line exactly, with no CR LF in it
      {"a 51-byte line", line51 + "\r\n1303003,9,9,9,9\r\n", 0,
       Answer("0451", "AAAAAAAA", "BBBBBBBB", "CCCCCCCCCCCCCCCCCCCC")},
      {"a 49-byte line", line49 + "\r\n1301299,9,9,9,9\r\n", 0,
       Answer("0531", "AAAAAA", "BBBBBB", "CCCCCCCCCCCCCCCCCCCCCC")},
      // a 50-byte line would leave its CR at the window's end, inside the card type
      {"a 50-byte line", line49 + "D\r\n1301299,9,9,9,9\r\n", 0,
       Answer("0531", "AAAAAA", "BBBBBB", "CCCCCCCCCCCCCCCCCCCCCCD\r")},
      {"the last line, cut at the end", "1899999,0991,A,B,C\r\n", 0, Answer("0991", "A", "B", "C")},
      {"found inside a line", "1300000,010,A,B,C\r\n", 4, Answer("010", "A", "B", "C")},
      {"found in a field: fewer pieces", "1300000,010,A,B,C\r\n", 12, Answer("B", "C", "", "")},
      {"a window that begins with CR LF", "x\r\n1300001,0519,D,E,F\r\n", 1, Answer("", "", "", "")},
      // the scan steps over the second byte of a character: no comma, no CR there
      {"a comma behind a lead byte", "1300000,\xB1,A,B,C\r\n", 0, Answer("\xB1,A", "B", "C", "")},
      {"a CR behind a lead byte", "1300000,0,A,B,C\xB1\r\n1300001,D,E,F,G\r\n", 0,
       Answer("0", "A", "B", "C\xB1\r\n1300001")},
  };
  for (const Case& c : cases) EXPECT_EQ(LiteralAnswer(c.text, c.position), c.answer) << c.what;
}

TEST(IndexSourceTest, GivesEachKeyTheIdOfItsAnswer) {
  const std::string table =
      "1300005,010,A,B,C\r\n"
      "1300999,0519,D,E,F\r\n"
      "1301000,010,A,B,C\r\n"
      "1899999,0991,G,H,I\r\n";
  const std::string source = IndexSource(ScanKeyPositions(table), table, "prefixes.txt");
  EXPECT_EQ(source.rfind("// Generated by keyindex from prefixes.txt: generated, do not edit.", 0),
            0u);
  EXPECT_NE(source.find("kIndex = {" + std::to_string(table.size()) + ", " +
                        std::to_string(table.size()) + ", true, true,"),
            std::string::npos);

  const std::vector<long> groups = ArrayValues(source, "kGroups[");
  ASSERT_EQ(groups.size(), KeyIndex::kGroupCount);
  EXPECT_EQ(groups[1300], 1);
  EXPECT_EQ(groups[1301], 2);
  EXPECT_EQ(groups[1899], 3);
  EXPECT_EQ(groups[1302], 0);

  const std::vector<long> ids = ArrayValues(source, "kAnswerIds[]");
  ASSERT_EQ(ids.size(), 4 * KeyIndex::kGroupSize);
  EXPECT_EQ(std::count(ids.begin(), ids.begin() + KeyIndex::kGroupSize, 0), 1000);
  EXPECT_EQ(ids[1000 + 5], 1);
  EXPECT_EQ(ids[1000 + 999], 2);
  EXPECT_EQ(ids[1000 + 4], 0);
  EXPECT_EQ(ids[2000 + 0], 1);  // the same fields, the same answer
  EXPECT_EQ(ids[3000 + 999], 3);

  const std::vector<std::string> answers = {Answer("", "", "", ""), Answer("010", "A", "B", "C"),
                                            Answer("0519", "D", "E", "F"),
                                            Answer("0991", "G", "H", "I")};
  std::vector<long> lengths;
  for (const std::string& answer : answers) lengths.push_back(answer.size());
  EXPECT_EQ(ArrayValues(source, "kAnswerLengths[]"), lengths);
  // Every byte outside printable ASCII as an octal escape.
  EXPECT_NE(source.find("\"\\241\\276\\307\\370  \\272\\305\\241\\277010\\015\\012"),
            std::string::npos);
}

// Ids of two bytes tell 65,536 answers apart; one more, and digits get the search.
TEST(IndexSourceTest, MoreAnswersThanIdsLeaveTheAnswersOut) {
  std::string table;
  for (std::uint32_t i = 0; i < KeyIndex::kMaxAnswers; ++i) {
    std::string letters;
    for (std::uint32_t rest = i; rest > 0 || letters.empty(); rest /= 26) {
      letters += static_cast<char>('A' + rest % 26);
    }
    table += std::to_string(1000000 + i) + ",0," + letters + ",B,C\r\n";
  }
  // With the answer of keys found nowhere, the 65,536 lines need one id too many.
  const std::string source = IndexSource(ScanKeyPositions(table), table, "wide.txt");
  EXPECT_NE(source.find(", true, false,"), std::string::npos);
  const std::vector<long> groups = ArrayValues(source, "kGroups[");
  EXPECT_EQ(groups[1000], 0);
  EXPECT_EQ(ArrayValues(source, "kAnswerIds[]").size(), KeyIndex::kGroupSize);
  EXPECT_EQ(ArrayValues(source, "kAnswerLengths[]"), (std::vector<long>{48}));

  table.resize(table.rfind("1065535"));
  EXPECT_NE(IndexSource(ScanKeyPositions(table), table, "wide.txt").find(", true, true,"),
            std::string::npos);
}

}  // namespace
}  // namespace movaro::keyindex
