#include "programs/movaro/answer_memo.h"

#include <gtest/gtest.h>

#include <string>

#include "lookup/testing/answer_cases.h"

namespace movaro::tool {
namespace {

// Returns the answer text with the given fields, in GBK.
std::string AnswerOf(const char* area_code, const char* province, const char* city,
                     const char* card_type) {
  return movaro::testing::ExpectedAnswer({"", area_code, province, city, card_type});
}

// Returns `answer` as the lookup leaves it in a buffer.
AnswerBuffer BufferOf(std::string_view answer) {
  AnswerBuffer buffer;
  answer.copy(buffer.data(), answer.size());
  return buffer;
}

TEST(AnswerMemoTest, GivesTheWritersOutputForTheConvertedFieldsWhileFillingAndEmptying) {
  const text::ResultWriter utf8_tsv(text::Format::kTsv, text::Encoding::kUtf8, false);
  const text::ResultWriter gbk_csv(text::Format::kCsv, text::Encoding::kGbk, true);
  AnswerMemo utf8_memo(utf8_tsv, 2);
  AnswerMemo gbk_memo(gbk_csv, 2);
  struct Case {
    std::string answer;
    const char* utf8_tsv;
    const char* gbk_csv;
  } const cases[] = {
      {AnswerOf("0393", "\xBA\xD3\xC4\xCF\xCA\xA1", "\xE5\xA7\xD1\xF4\xCA\xD0", "GSM"),
       "\t0393\t河南省\t濮阳市\tGSM\t\n",
       ",0393,\xBA\xD3\xC4\xCF\xCA\xA1,\xE5\xA7\xD1\xF4\xCA\xD0,GSM,\r\n"},
      // 北京市 北京市 北京联通GSM卡: the carrier column is 联通 in the output's encoding.
      {AnswerOf("010", "\xB1\xB1\xBE\xA9\xCA\xD0", "\xB1\xB1\xBE\xA9\xCA\xD0",
                "\xB1\xB1\xBE\xA9\xC1\xAA\xCD\xA8GSM\xBF\xA8"),
       "\t010\t北京市\t北京市\t北京联通GSM卡\t联通\n",
       ",010,\xB1\xB1\xBE\xA9\xCA\xD0,\xB1\xB1\xBE\xA9\xCA\xD0,"
       "\xB1\xB1\xBE\xA9\xC1\xAA\xCD\xA8GSM\xBF\xA8,\xC1\xAA\xCD\xA8\r\n"},
      {AnswerOf("", "", "", ""), "\t\t\t\t\t\n", ",,,,,\r\n"},
      // Bytes that begin no GBK character (a table of one's own) become U+FFFD in UTF-8 and
      // "?" in GBK: the output stays valid.
      {AnswerOf("\xFF", "a\\b", "\xB1", "x,y"), "\t\xEF\xBF\xBD\ta\\\\b\t\xEF\xBF\xBD\tx,y\t\n",
       ",?,a\\b,?,\"x,y\",\r\n"},
  };
  for (int round = 0; round < 3; ++round) {
    for (const auto& c : cases) {
      const std::optional<std::string_view> utf8 = utf8_memo.Find(BufferOf(c.answer));
      ASSERT_TRUE(utf8);
      EXPECT_EQ(*utf8, c.utf8_tsv) << "round " << round;
      const std::optional<std::string_view> gbk = gbk_memo.Find(BufferOf(c.answer));
      ASSERT_TRUE(gbk);
      EXPECT_EQ(*gbk, c.gbk_csv) << "round " << round;
    }
  }
}

TEST(AnswerMemoTest, KeepsEveryOutputWhenLongerOnesComeLater) {
  const text::ResultWriter json(text::Format::kJson, text::Encoding::kUtf8, false);
  AnswerMemo memo(json, 8);
  // Outputs of 90 bytes, then of 120, for which those held are laid out again in place, then
  // of over 300 (a control byte is six in JSON), in new memory.
  const std::string answers[] = {
      AnswerOf("010", "", "", ""),
      AnswerOf("020", "", "", "z"),
      AnswerOf("021", "", "", "zz"),
      AnswerOf("0393", "", "", std::string(30, 'x').c_str()),
      AnswerOf("0394", "", "", std::string(40, '\x01').c_str()),
      AnswerOf("0395", "", "", "y"),
  };
  for (const std::string& answer : answers) ASSERT_TRUE(memo.Find(BufferOf(answer)));
  EXPECT_GT(memo.copy_size(), AnswerMemo::kRoomyCopySize);
  for (const std::string& answer : answers) {
    AnswerMemo alone(json);
    EXPECT_EQ(*memo.Find(BufferOf(answer)), *alone.Find(BufferOf(answer)));
  }
}

TEST(AnswerMemoTest, GivesNothingForATextThatIsNoAnswer) {
  const text::ResultWriter writer(text::Format::kText, text::Encoding::kUtf8, false);
  AnswerMemo memo(writer);
  EXPECT_FALSE(memo.Find(BufferOf("garbled")));
  EXPECT_FALSE(memo.Find(BufferOf(AnswerOf("010", "", "", "") + "x")));
  ASSERT_TRUE(memo.Find(BufferOf(AnswerOf("010", "", "", ""))));
  EXPECT_EQ(*memo.Find(BufferOf(AnswerOf("010", "", "", ""))),
            "【区  号】010\n【所属省】\n【所属市】\n【类  别】\n");
}

}  // namespace
}  // namespace movaro::tool
