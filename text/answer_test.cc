#include "text/answer.h"

#include <gtest/gtest.h>

#include <string>

#include "lookup/testing/answer_cases.h"

namespace movaro::text {
namespace {

TEST(CutAnswerTest, GivesTheFourFieldsOfEveryAnswer) {
  for (const auto& c : movaro::testing::kAnswerCases) {
    const std::string answer = movaro::testing::ExpectedAnswer(c);
    const auto fields = CutAnswer(answer);
    ASSERT_TRUE(fields) << c.number;
    const AnswerFields expected = {c.area_code ? c.area_code : "", c.province ? c.province : "",
                                   c.city ? c.city : "", c.card_type ? c.card_type : ""};
    EXPECT_EQ(*fields, expected) << c.number;
  }
}

TEST(CutAnswerTest, RefusesTextsThatAreNoAnswer) {
  const std::string whole = movaro::testing::ExpectedAnswer(movaro::testing::kAnswerCases[0]);
  const std::string cases[] = {
      "",
      whole.substr(0, whole.size() - 2),  // the last line without its CR LF
      whole.substr(0, whole.size() - 1),  // a CR with no LF
      whole + "x",                        // a byte behind the fourth line
      whole + "  ",                       // the buffer's spaces, not trimmed
      whole.substr(10),                   // no first label
      "\xA1\xBE\xCB\xF9\xCA\xF4\xCA\xA1\xA1\xBF" + whole.substr(10),  // a label out of place
  };
  for (const std::string& text : cases) EXPECT_FALSE(CutAnswer(text)) << text;
}

}  // namespace
}  // namespace movaro::text
