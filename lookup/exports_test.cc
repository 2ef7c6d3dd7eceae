#include "lookup/exports.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lookup/library.h"
#include "lookup/library_text.h"
#include "lookup/table.h"
#include "lookup/testing/answer_cases.h"
#include "lookup/testing/counting_allocator.h"
#include "lookup/testing/library_environment.h"

namespace movaro {
namespace {

class ExportsTest : public testing::AttachedLibraryTest {};

// Above MOVARO_MAX_ANSWER (95), so at least five spaces stay behind an answer to reveal a stray
// write.
constexpr std::size_t kBufferSize = 100;

// Returns the buffer after zhm wrote into 100 spaces, with a NUL behind them.
std::string ZhmInto100Spaces(const char* number) {
  char buffer[kBufferSize + 1];
  std::memset(buffer, ' ', kBufferSize);
  buffer[kBufferSize] = '\0';
  zhm(number, buffer);
  // The explicit length keeps the closing NUL in the result, so overwriting byte 100 shows too.
  return std::string(buffer, kBufferSize + 1);
}

TEST_F(ExportsTest, ZhmWritesTheAnswerAndNothingBehindIt) {
  for (const auto& c : testing::kAnswerCases) {
    const std::string answer = testing::ExpectedAnswer(c);
    const std::string buffer = ZhmInto100Spaces(c.number);
    EXPECT_EQ(buffer.substr(0, answer.size()), answer) << c.number;
    EXPECT_EQ(buffer.substr(answer.size()), std::string(kBufferSize - answer.size(), ' ') + '\0')
        << c.number;
  }
}

TEST_F(ExportsTest, ZhmWithAShortOrAbsentNumberLeavesTheBufferAlone) {
  const std::string untouched = std::string(kBufferSize, ' ') + '\0';
  for (const char* number : testing::kShortNumbers) {
    EXPECT_EQ(ZhmInto100Spaces(number), untouched) << number;
  }
  EXPECT_EQ(ZhmInto100Spaces(nullptr), untouched);
  // A null buffer makes zhm return before any lookup; the check is that this call comes back.
  zhm("1300000", nullptr);
}

TEST_F(ExportsTest, LongestAnswerFillsBytes0To87Only) {
  // This answer takes 88 bytes: its last field and CR LF end at byte 87, which leaves 100 - 88 =
  // 12 spaces.
  const std::string buffer = ZhmInto100Spaces("1303002");
  EXPECT_EQ(buffer.substr(80, 8), "\xC7\xD7\xC7\xE9\xBF\xA8\r\n");
  EXPECT_EQ(buffer.substr(88), std::string(12, ' ') + '\0');
}

TEST_F(ExportsTest, VFzhmAnswersAndNeverReturnsNull) {
  for (const auto& c : testing::kAnswerCases) {
    EXPECT_EQ(VFzhm(c.number), testing::ExpectedAnswer(c)) << c.number;
  }
  for (const char* number : testing::kShortNumbers) EXPECT_EQ(VFzhm(number), kEmptyText);
  EXPECT_EQ(VFzhm(nullptr), kEmptyText);
}

TEST_F(ExportsTest, VFzhmAcceptsItsPreviousAnswerAsTheNumber) {
  const char* first = VFzhm("1300000");
  // Copied now, because the next VFzhm call releases the block behind `first`.
  const std::string first_copy = first;
  // The answer's first seven bytes occur nowhere in the table.
  const std::string second = VFzhm(first);
  EXPECT_EQ(second, VFzhm("1540000"));
  EXPECT_EQ(first_copy.size(), 76u);
}

TEST_F(ExportsTest, ZhmLeavesTheLastAnswerAlone) {
  const char* last = VFzhm("1899999");
  const std::string before = last;
  testing::CountingAllocator::Reset();
  ZhmInto100Spaces("1300000");
  EXPECT_EQ(testing::CountingAllocator::releases(), 0);
  EXPECT_EQ(std::string(last), before);
}

TEST_F(ExportsTest, TheCallersNumberIsNeverWritten) {
  // A writable array, since a stray write to a string literal would be undefined behaviour instead
  // of a failed comparison.
  char number[] = "139393905878";
  ZhmInto100Spaces(number);
  VFzhm(number);
  EXPECT_STREQ(number, "139393905878");
}

TEST_F(ExportsTest, OnlyTheLastAnswerOutlivesACall) {
  UnloadLibrary();
  ASSERT_EQ(testing::CountingAllocator::live(), 0);
  testing::AttachTestLibrary();
  EXPECT_EQ(testing::CountingAllocator::live(), 1);  // the table text
  ZhmInto100Spaces("1300000");
  ZhmInto100Spaces("1540000");
  ZhmInto100Spaces("1");
  EXPECT_EQ(testing::CountingAllocator::live(), 1);
  VFzhm("1300000");
  VFzhm("00000,0");
  // The second call released the first answer, so the table text and one answer remain.
  EXPECT_EQ(testing::CountingAllocator::live(), 2);
  VFzhm("1");
  EXPECT_EQ(testing::CountingAllocator::live(), 1);  // the shared empty text is no block
  VFzhm("1899999");
  ZhmInto100Spaces("1899999");
  EXPECT_EQ(testing::CountingAllocator::live(), 2);

  // The unload step releases both, and a second one releases nothing.
  testing::CountingAllocator::Reset();
  UnloadLibrary();
  EXPECT_EQ(testing::CountingAllocator::releases(), 2);
  // The first unload cleared the attached flag, so this call returns at once.
  UnloadLibrary();
  EXPECT_EQ(testing::CountingAllocator::releases(), 2);
  EXPECT_EQ(testing::CountingAllocator::live(), 0);
  EXPECT_EQ(TableText(), nullptr);
  testing::AttachTestLibrary();
}

TEST_F(ExportsTest, UnloadWithoutVFzhmReleasesTheTableOnly) {
  UnloadLibrary();
  testing::AttachTestLibrary();
  ZhmInto100Spaces("1300000");
  EXPECT_EQ(testing::CountingAllocator::live(), 1);
  testing::CountingAllocator::Reset();
  UnloadLibrary();
  // With no VFzhm call since the attach, the last answer is null and adds no release.
  EXPECT_EQ(testing::CountingAllocator::releases(), 1);
  EXPECT_EQ(testing::CountingAllocator::live(), 0);
  testing::AttachTestLibrary();
}

}  // namespace
}  // namespace movaro
