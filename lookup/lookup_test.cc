/*
 * Compares answers with expected bytes through testing::LookupNumber, and in the last test through
 * the exported zhm as well. The expected texts come from the shared answer cases, from bytes
 * written out by hand, or from the table file itself, parsed record by record. The tests work on
 * one shared table text, so a test that swaps it has to build the embedded one again before it
 * ends.
 */
#include "lookup/testing/literal_lookup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "lookup/table.h"
#include "lookup/testing/answer_cases.h"
#include "lookup/testing/library_environment.h"
#include "lookup/testing/text_operations.h"
#include "movaro.h"
#include "tools/record/prefix_record.h"

namespace movaro {
namespace {

class LookupTest : public testing::AttachedLibraryTest {};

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
// longer than its line; records spread over the table, and every 49- and 51-byte line, do
// so through the literal lookup too.
TEST_F(LookupTest, RecordsOfTheShippedTableAnswerWithTheirOwnFields) {
  std::ifstream file(MOVARO_TABLE_PATH, std::ios::binary);
  ASSERT_TRUE(file) << MOVARO_TABLE_PATH;
  const std::string table((std::istreambuf_iterator<char>(file)), {});
  long literal_checks = 0;
  long number = 0;
  for (std::size_t start = 0; start < table.size(); ++number) {
    const std::size_t end = table.find(record::kLineEnd, start);
    ASSERT_NE(end, std::string::npos);
    const std::string line = table.substr(start, end - start);
    start = end + record::kLineEnd.size();
    const std::optional<record::PrefixRecord> fields = record::ParsePrefixRecord(line);
    ASSERT_TRUE(fields) << line;
    const testing::AnswerCase c{fields->prefix.c_str(), fields->area_code.c_str(),
                                fields->province.c_str(), fields->city.c_str(),
                                fields->card_type.c_str()};
    const std::string expected = testing::ExpectedAnswer(c);
    // The answer adds 48 bytes of labels and line ends but drops the 7-byte prefix and four
    // commas: 48 - 11 = 37.
    ASSERT_EQ(expected.size(), line.size() + 37) << line;

    char buffer[MOVARO_MAX_ANSWER + 1] = {};
    zhm(c.number, buffer);
    EXPECT_EQ(std::string(buffer), expected) << line;

    // Here `start` is already past this line, so it equals the table size only at the last record,
    // which is thus checked too.
    if (number % 97 != 0 && line.size() < 49 && start != table.size()) continue;
    EXPECT_EQ(Lookup(c.number), expected) << line;
    ++literal_checks;
  }
  EXPECT_GT(literal_checks, 1000);
}

}  // namespace
}  // namespace movaro
