#include "lookup/testing/literal_lookup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lookup/table.h"
#include "lookup/testing/answer_cases.h"
#include "lookup/testing/library_environment.h"
#include "lookup/testing/reference_scan.h"
#include "lookup/testing/table_file.h"
#include "lookup/testing/text_operations.h"
#include "movaro.h"
#include "tools/record/prefix_record.h"

namespace movaro {
namespace {

class LookupTest : public testing::AttachedLibraryTest {};

// One record in so many answers through the literal lookup itself, besides the long lines.
constexpr std::size_t kLiteralSpread = 8191;

// Looks `number` up through a library-owned copy, as the exports do.
std::string Lookup(const char* number) {
  // Needs a named object, because LookupNumber takes its input by reference and may replace it.
  Text input = LeftPart(number, static_cast<long>(Length(number)));
  const Text answer = testing::LookupNumber(input);
  return answer.get();
}

TEST_F(LookupTest, AnswersTheSharedCases) {
  for (const auto& c : testing::kAnswerCases) {
    EXPECT_EQ(Lookup(c.number), testing::ExpectedAnswer(c)) << c.number;
  }
}

// One prefix of each city whose numbers moved to a neighbour's area code (遵义 and 安顺 to
// 贵阳's 0851, 抚顺, 铁岭 and 本溪 to 沈阳's 024, 开封 to 郑州's 0371) and of those
// neighbours; the same in every edition.
TEST_F(LookupTest, AnswersTheCurrentCodesOfMergedCities) {
  constexpr testing::AnswerCase kCases[] = {
      {"1300787", "0851", "\xB9\xF3\xD6\xDD\xCA\xA1", "\xD7\xF1\xD2\xE5\xCA\xD0",
       "\xB9\xF3\xD6\xDD\xC1\xAA\xCD\xA8GSM\xBF\xA8"},  // 遵义市
      {"1300789", "0851", "\xB9\xF3\xD6\xDD\xCA\xA1", "\xB0\xB2\xCB\xB3\xCA\xD0",
       "\xB9\xF3\xD6\xDD\xC1\xAA\xCD\xA8GSM\xBF\xA8"},  // 安顺市
      {"1300780", "0851", "\xB9\xF3\xD6\xDD\xCA\xA1", "\xB9\xF3\xD1\xF4\xCA\xD0",
       "\xB9\xF3\xD6\xDD\xC1\xAA\xCD\xA8GSM\xBF\xA8"},  // 贵阳市
      {"1300924", "024", "\xC1\xC9\xC4\xFE\xCA\xA1", "\xB8\xA7\xCB\xB3\xCA\xD0",
       "\xC1\xC9\xC4\xFE\xC1\xAA\xCD\xA8GSM\xBF\xA8"},  // 抚顺市
      {"1300827", "024", "\xC1\xC9\xC4\xFE\xCA\xA1", "\xCC\xFA\xC1\xEB\xCA\xD0",
       "\xC1\xC9\xC4\xFE\xC1\xAA\xCD\xA8GSM\xBF\xA8"},  // 铁岭市
      {"1300240", "024", "\xC1\xC9\xC4\xFE\xCA\xA1", "\xC9\xF2\xD1\xF4\xCA\xD0",
       "\xC1\xC9\xC4\xFE\xC1\xAA\xCD\xA8GSM\xBF\xA8"},  // 沈阳市
      {"1300092", "024", "\xC1\xC9\xC4\xFE\xCA\xA1", "\xB1\xBE\xCF\xAA\xCA\xD0",
       "\xC1\xC9\xC4\xFE\xC1\xAA\xCD\xA8GSM\xBF\xA8"},  // 本溪市
      {"1300764", "0371", "\xBA\xD3\xC4\xCF\xCA\xA1", "\xBF\xAA\xB7\xE2\xCA\xD0",
       "\xBA\xD3\xC4\xCF\xC1\xAA\xCD\xA8GSM\xBF\xA8"},  // 开封市
      {"1300750", "0371", "\xBA\xD3\xC4\xCF\xCA\xA1", "\xD6\xA3\xD6\xDD\xCA\xD0",
       "\xBA\xD3\xC4\xCF\xC1\xAA\xCD\xA8GSM\xBF\xA8"},  // 郑州市
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Lookup(c.number), testing::ExpectedAnswer(c)) << c.number;
  }
}

TEST_F(LookupTest, FirstRecordGivesTheExactAnswerBytes) {
  const std::string expected =
      "\xA1\xBE\xC7\xF8\x20\x20\xBA\xC5\xA1\xBF"
      "010\r\n"
      "\xA1\xBE\xCB\xF9\xCA\xF4\xCA\xA1\xA1\xBF"
      "\xB1\xB1\xBE\xA9\xCA\xD0\r\n"
      "\xA1\xBE\xCB\xF9\xCA\xF4\xCA\xD0\xA1\xBF"
      "\xB1\xB1\xBE\xA9\xCA\xD0\r\n"
      "\xA1\xBE\xC0\xE0\x20\x20\xB1\xF0\xA1\xBF"
      "\xB1\xB1\xBE\xA9\xC1\xAA\xCD\xA8GSM\xBF\xA8\r\n";
  EXPECT_EQ(Lookup("1300000"), expected);
  // Four 10-byte labels and four 2-byte line ends make 48 bytes, the whole answer for 1540000; the
  // fields here add 3 + 6 + 6 + 13 = 28.
  EXPECT_EQ(expected.size(), 76u);
  EXPECT_EQ(Lookup("139393905878").size(), 80u);
  EXPECT_EQ(Lookup("1303002").size(), 88u);
  EXPECT_EQ(Lookup("1540000").size(), 48u);
}

TEST_F(LookupTest, ShortNumbersGiveTheSharedEmptyTextAndKeepTheInput) {
  for (const char* number : testing::kShortNumbers) {
    Text input(number);
    const Text answer = testing::LookupNumber(input);
    EXPECT_EQ(answer.get(), kEmptyText);
    // Compares pointers, not characters: a short input must still hold the very pointer it was
    // given.
    EXPECT_EQ(input.Release(), number);
  }
  Text absent;
  EXPECT_EQ(testing::LookupNumber(absent).get(), kEmptyText);
  EXPECT_EQ(absent.get(), nullptr);
}

TEST_F(LookupTest, InputIsReplacedByTheSearchKey) {
  Text input(LeftPart("139393905878", 100));
  const Text answer = testing::LookupNumber(input);
  EXPECT_STREQ(input.get(), "1393939");
}

TEST_F(LookupTest, AnEmptyTableGivesEmptyFields) {
  static constexpr unsigned char kEmptyBlock[] = {1, 0, 0, 0, 0, 0, 0, 0};
  // A byte count of 0 leaves the slot null, so the lookup runs with no table text at all.
  BuildTableTextFrom(kEmptyBlock);
  const std::string answer = Lookup("1300000");
  // Restored before the comparison, so that 1540000 is looked up in the shipped table, where it is
  // missing.
  BuildTableText();
  EXPECT_EQ(answer, Lookup("1540000"));
}

// Every record of the table answers through zhm with exactly its own fields, 37 bytes
// longer than its line, and the literal search finds every record's key first at the start of
// its own line, where the literal text operations cut its own fields: one scan by characters
// for all keys. The literal lookup itself answers every 49- and 51-byte line, the last record
// and records spread over the table, which holds the scan to it.
TEST_F(LookupTest, RecordsOfTheShippedTableAnswerWithTheirOwnFields) {
  std::ifstream file(testing::EmbeddedTableFile(), std::ios::binary);
  ASSERT_TRUE(file) << testing::EmbeddedTableFile();
  const std::string table((std::istreambuf_iterator<char>(file)), {});
  ASSERT_TRUE(std::string_view(TableText(), TableTextLength()) == table);

  struct Record {
    std::string prefix;
    std::string expected;
    long position;  // 1-based, of the line's first byte
    bool literal;   // also through the literal lookup itself
  };
  std::vector<Record> records;
  std::vector<std::string> prefixes;
  for (std::size_t start = 0; start < table.size();) {
    const std::size_t end = table.find(record::kLineEnd, start);
    ASSERT_NE(end, std::string::npos);
    const std::string line = table.substr(start, end - start);
    const long position = static_cast<long>(start) + 1;
    start = end + record::kLineEnd.size();
    const std::optional<record::PrefixRecord> fields = record::ParsePrefixRecord(line);
    ASSERT_TRUE(fields) << line;
    const testing::AnswerCase c{fields->prefix.c_str(), fields->area_code.c_str(),
                                fields->province.c_str(), fields->city.c_str(),
                                fields->card_type.c_str()};
    const std::string expected = testing::ExpectedAnswer(c);
    ASSERT_EQ(expected.size(), line.size() + 37) << line;

    char buffer[MOVARO_MAX_ANSWER + 1] = {};
    zhm(c.number, buffer);
    EXPECT_EQ(std::string(buffer), expected) << line;

    const bool literal =
        records.size() % kLiteralSpread == 0 || line.size() >= 49 || start == table.size();
    records.push_back({fields->prefix, expected, position, literal});
    prefixes.push_back(fields->prefix);
  }

  const auto positions = testing::FirstPositions(table, prefixes);
  long literal_checks = 0;
  for (const Record& r : records) {
    const long found = positions.at(testing::PackKey(r.prefix.data()));
    EXPECT_EQ(found, r.position) << r.prefix;
    EXPECT_EQ(std::string(testing::AnswerInWindow(table, found).get()), r.expected) << r.prefix;
    if (!r.literal) continue;
    EXPECT_EQ(Lookup(r.prefix.c_str()), r.expected) << r.prefix;
    ++literal_checks;
  }
  EXPECT_GT(literal_checks, 90);
}

}  // namespace
}  // namespace movaro
