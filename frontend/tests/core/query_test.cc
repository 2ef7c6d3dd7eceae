/*
 * Runs typed texts through QueryAnswer and QueryBuffer against the fake library, then asks the
 * probe what zhm received. The binding and the probe open the same file and so share one set of
 * records, which has to be reset before calls are counted.
 */
#include "frontend/core/query.h"

#include <gtest/gtest.h>

#include <string>

#include "frontend/tests/core/front_end_cases.h"
#include "frontend/tests/fake_movaro_probe.h"

namespace telvane::core {
namespace {

class QueryTest : public ::testing::Test {
 protected:
  void SetUp() override { probe_.Reset(); }

  LibraryBinding library_{{TELVANE_FAKE_MOVARO_DIR}};
  testing::FakeMovaroProbe probe_{TELVANE_FAKE_MOVARO_DIR};
};

TEST_F(QueryTest, PassesTheTextAsTypedAndShowsTheAnswer) {
  for (const auto& c : testing::kQueryCases) {
    probe_.Reset();
    EXPECT_EQ(QueryAnswer(library_, c.typed), c.shown) << c.typed;
    ASSERT_EQ(probe_.calls(), 1) << c.typed;
    EXPECT_EQ(probe_.number(0), c.passed) << c.typed;
  }
}

TEST_F(QueryTest, EachCallGetsAFreshBufferOfOneHundredSpaces) {
  QueryAnswer(library_, "13939390587");
  QueryAnswer(library_, "13939390587");
  ASSERT_EQ(probe_.calls(), 2);
  // The recorded buffer ends at the first NUL, so its length says where that NUL was.
  EXPECT_EQ(probe_.buffer(0), std::string(kAnswerBufferSize, ' '));
  EXPECT_EQ(probe_.buffer(1), std::string(kAnswerBufferSize, ' '));
}

TEST_F(QueryTest, ReadsBackAllHundredBytesAndTrimsOnlySpaces) {
  // The fake writes only bytes 98 and 99 here; the 98 spaces before them are trimmed away.
  EXPECT_EQ(QueryAnswer(library_, "1000098"), "河");
  // Only the leading space goes; the tab and the line end stay.
  EXPECT_EQ(QueryAnswer(library_, "1000001"), "\tx\r\n");
  EXPECT_EQ(QueryBuffer(library_, "1000001"), " \tx\r\n" + std::string(kAnswerBufferSize - 5, ' '));
}

TEST_F(QueryTest, TextStopsAtItsFirstNul) {
  // The explicit length of 8 keeps the NUL inside the string. Four characters reach zhm, fewer
  // than seven, so the buffer stays blank and trims to nothing.
  EXPECT_EQ(QueryAnswer(library_, std::string("1393\0"
                                              "939",
                                              8)),
            "");
  EXPECT_EQ(probe_.number(0), "1393");
}

#ifdef TELVANE_LIBRARY_DIR
TEST(QueryThroughTheLibraryTest, AnswersTheSameCases) {
  LibraryBinding library({TELVANE_LIBRARY_DIR});
  for (const auto& c : testing::kQueryCases) {
    EXPECT_EQ(QueryAnswer(library, c.typed), c.shown) << c.typed;
  }
}
#endif

}  // namespace
}  // namespace telvane::core
