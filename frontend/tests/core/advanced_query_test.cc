#include "frontend/core/advanced_query.h"

#include <gtest/gtest.h>

#include <string>

#include "frontend/tests/core/front_end_cases.h"
#include "frontend/tests/fake_movaro_probe.h"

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

// A result takes the template's place in the same box, so it keeps the template's three
// headings, in their order; the template itself keeps the gaps of the box's first look.
TEST(AdvancedQueryTest, ResultsKeepTheTemplatesHeadings) {
  const std::string place = "手机号码归属地：";
  const std::string name = "姓名:";
  const std::string details = "详细信息：";
  EXPECT_EQ(kAnswerTemplate, place + std::string(15, ' ') + name + std::string(16, ' ') + details);
  LibraryBinding library({TELVANE_FAKE_MOVARO_DIR});
  for (const auto& c : testing::kAdvancedQueryCases) {
    if (c.asked == nullptr) continue;  // a hint in the box's place, not a result
    const std::string result = AdvancedQuery(library, c.typed);
    const std::size_t at_name = result.find(name);
    EXPECT_TRUE(result.starts_with(place) && at_name != std::string::npos &&
                result.find(details, at_name) != std::string::npos)
        << result;
  }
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
