#include "programs/movaro/answer_memo.h"

#include <gtest/gtest.h>

#include <string>

#include "lookup/testing/answer_cases.h"

namespace movaro::cli {
namespace {

// Returns the answer text with the given fields, in GBK.
std::string AnswerOf(const char* area_code, const char* province, const char* city,
                     const char* card_type) {
  return movaro::testing::ExpectedAnswer({"", area_code, province, city, card_type});
}

TEST(AnswerMemoTest, GivesTheWritersOutputForTheConvertedFieldsWhileFillingAndEmptying) {
  const ResultWriter utf8_tsv(Format::kTsv, Encoding::kUtf8, false);
  const ResultWriter gbk_csv(Format::kCsv, Encoding::kGbk, true);
  AnswerMemo utf8_memo(utf8_tsv, 2);
  AnswerMemo gbk_memo(gbk_csv, 2);
  struct Case {
    std::string answer;
    const char* utf8_tsv;
    const char* gbk_csv;
  } const cases[] = {
      {AnswerOf("0393", "\xBA\xD3\xC4\xCF\xCA\xA1", "\xE5\xA7\xD1\xF4\xCA\xD0", "GSM"),
       "\t0393\t河南省\t濮阳市\tGSM\n",
       ",0393,\xBA\xD3\xC4\xCF\xCA\xA1,\xE5\xA7\xD1\xF4\xCA\xD0,GSM\r\n"},
      {AnswerOf("", "", "", ""), "\t\t\t\t\n", ",,,,\r\n"},
      // Bytes that begin no GBK character (a table of one's own) become U+FFFD in UTF-8 and
      // "?" in GBK: the output stays valid.
      {AnswerOf("\xFF", "a\\b", "\xB1", "x,y"), "\t\xEF\xBF\xBD\ta\\\\b\t\xEF\xBF\xBD\tx,y\n",
       ",?,a\\b,?,\"x,y\"\r\n"},
  };
  for (int round = 0; round < 3; ++round) {
    for (const auto& c : cases) {
      const std::string* utf8 = utf8_memo.Find(c.answer);
      ASSERT_NE(utf8, nullptr);
      EXPECT_EQ(*utf8, c.utf8_tsv) << "round " << round;
      const std::string* gbk = gbk_memo.Find(c.answer);
      ASSERT_NE(gbk, nullptr);
      EXPECT_EQ(*gbk, c.gbk_csv) << "round " << round;
    }
  }
}

TEST(AnswerMemoTest, GivesNothingForATextThatIsNoAnswer) {
  const ResultWriter writer(Format::kText, Encoding::kUtf8, false);
  AnswerMemo memo(writer);
  EXPECT_EQ(memo.Find("garbled"), nullptr);
  EXPECT_EQ(memo.Find(AnswerOf("010", "", "", "") + "x"), nullptr);
  ASSERT_NE(memo.Find(AnswerOf("010", "", "", "")), nullptr);
  EXPECT_EQ(*memo.Find(AnswerOf("010", "", "", "")),
            "【区  号】010\n【所属省】\n【所属市】\n【类  别】\n");
}

}  // namespace
}  // namespace movaro::cli
