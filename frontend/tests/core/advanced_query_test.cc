#include "frontend/core/advanced_query.h"

#include <gtest/gtest.h>

#include "frontend/tests/core/front_end_cases.h"
#include "frontend/tests/fake_movaro_probe.h"
#include "text/encoding.h"

namespace telvane::core {
namespace {

TEST(AdvancedQueryTest, AsksForTheBareNumberAndWritesOneLine) {
  LibraryBinding library({TELVANE_FAKE_MOVARO_DIR});
  const testing::FakeMovaroProbe probe(TELVANE_FAKE_MOVARO_DIR);
  for (const auto& c : testing::kAdvancedQueryCases) {
    probe.Reset();
    EXPECT_EQ(AdvancedQuery(library, c.typed), c.result) << c.typed;
    if (c.asked == nullptr) {
      EXPECT_EQ(probe.calls(), 0) << c.typed;
    } else {
      ASSERT_EQ(probe.calls(), 1) << c.typed;
      EXPECT_EQ(probe.number(0), c.asked) << c.typed;
    }
  }
}

// Whatever zhm leaves in the buffer, the result is one line under the headings, never a
// piece of the buffer.
TEST(AdvancedQueryTest, AnswersThatAreNoFourLinesReadAsUnknown) {
  LibraryBinding library({TELVANE_FAKE_MOVARO_DIR});
  EXPECT_EQ(AdvancedQuery(library, "10000981234"),
            "手机号码归属地：未知 姓名:无 详细信息：号段1000098不在号段表中");
}

TEST(AdvancedQueryTest, TemplateIsSixtyTwoGbkBytes) {
  EXPECT_EQ(movaro::text::ToGbk(kAnswerTemplate).size(), 62u);
}

#ifdef TELVANE_LIBRARY_DIR
TEST(AdvancedQueryThroughTheLibraryTest, AnswersTheSameCases) {
  LibraryBinding library({TELVANE_LIBRARY_DIR});
  for (const auto& c : testing::kAdvancedQueryCases) {
    EXPECT_EQ(AdvancedQuery(library, c.typed), c.result) << c.typed;
  }
}
#endif

}  // namespace
}  // namespace telvane::core
