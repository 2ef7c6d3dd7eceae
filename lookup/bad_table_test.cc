// A library built with a table block that yields no bytes, or whose bytes hold a NUL, still
// loads and answers: an empty slot finds nothing, and a NUL ends the table text there, so
// that records behind it are never found. Both exports and the literal lookup agree.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "lookup/exports.h"
#include "lookup/library_text.h"
#include "lookup/table.h"
#include "lookup/testing/answer_cases.h"
#include "lookup/testing/counting_allocator.h"
#include "lookup/testing/library_environment.h"
#include "lookup/testing/literal_lookup.h"
#include "lookup/testing/test_bytes.h"

namespace movaro {
namespace {

class BadTableTest : public testing::AttachedLibraryTest {
 protected:
  void TearDown() override { BuildTableText(); }
};

// The first two records of the shipped table, in GBK.
const std::string kFirstLine =
    "1300000,010,\xB1\xB1\xBE\xA9\xCA\xD0,\xB1\xB1\xBE\xA9\xCA\xD0,"
    "\xB1\xB1\xBE\xA9\xC1\xAA\xCD\xA8GSM\xBF\xA8\r\n";
const std::string kSecondLine =
    "1300001,0519,\xBD\xAD\xCB\xD5\xCA\xA1,\xB3\xA3\xD6\xDD\xCA\xD0,"
    "\xBD\xAD\xCB\xD5\xC1\xAA\xCD\xA8\xC8\xE7\xD2\xE2\xCD\xA8\xBF\xA8\r\n";

// Returns the bytes that zhm leaves in 100 spaces.
std::string Zhm(const char* number) { return testing::ZhmInto(zhm, number); }

struct Case {
  const char* what;
  std::string bytes;
  std::uint32_t count;
  std::vector<testing::AnswerCase> answers;
};

TEST_F(BadTableTest, BothExportsAnswerFromWhatTheBlockYields) {
  const testing::AnswerCase first = testing::kAnswerCases[0];
  const testing::AnswerCase first_missing = {"1300000", "", "", "", ""};
  const testing::AnswerCase second_missing = {"1300001", "", "", "", ""};
  const std::string both = kFirstLine + kSecondLine;
  const std::size_t into_second = kFirstLine.size() + 17;  // behind "1300001,0519,\xBD\xAD\xCB\xD5"
  const Case cases[] = {
      {"byte count 0", both, 0, {first_missing, second_missing}},
      {"NUL first",
       '\0' + both,
       static_cast<std::uint32_t>(both.size() + 1),
       {first_missing, second_missing}},
      {"NUL behind the first record",
       kFirstLine + '\0' + kSecondLine,
       static_cast<std::uint32_t>(both.size() + 1),
       {first, second_missing}},
      {"NUL inside the second record",
       both.substr(0, into_second) + '\0' + both.substr(into_second),
       static_cast<std::uint32_t>(both.size() + 1),
       {first, {"1300001", "0519", "\xBD\xAD\xCB\xD5", nullptr, nullptr}}},
      {"NUL behind the first byte of a character",
       both.substr(0, into_second - 3) + '\0' + both.substr(into_second - 3),
       static_cast<std::uint32_t>(both.size() + 1),
       {first, {"1300001", "0519", "\xBD", nullptr, nullptr}}},
  };
  for (const Case& c : cases) {
    const auto block = testing::TableBlockOf(c.bytes, c.count);
    BuildTableTextFrom(block.data());
    for (const testing::AnswerCase& answer : c.answers) {
      const std::string expected = testing::ExpectedAnswer(answer);
      EXPECT_EQ(Zhm(answer.number), expected + std::string(100 - expected.size(), ' '))
          << c.what << ", " << answer.number;
      EXPECT_EQ(VFzhm(answer.number), expected) << c.what << ", " << answer.number;
      EXPECT_EQ(testing::LiteralAnswer(answer.number).get(), expected)
          << c.what << ", " << answer.number;
    }
    for (const char* number : testing::kShortNumbers) {
      EXPECT_EQ(Zhm(number), std::string(100, ' ')) << c.what;
      EXPECT_EQ(VFzhm(number), kEmptyText) << c.what;
    }
  }
}

TEST_F(BadTableTest, BlocksThatYieldNoBytesAllocateNothing) {
  for (const auto& block :
       {testing::TableBlockOf(kFirstLine, 0), testing::TableBlockOf('\0' + kFirstLine, 40)}) {
    testing::CountingAllocator::Reset();
    BuildTableTextFrom(block.data());
    EXPECT_EQ(testing::CountingAllocator::allocations(), 0);
  }
}

}  // namespace
}  // namespace movaro
