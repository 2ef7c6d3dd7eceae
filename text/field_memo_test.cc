#include "text/field_memo.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "text/encoding.h"

namespace movaro::text {
namespace {

TEST(FieldMemoTest, ConvertsAsTheToolAndKeepsEveryViewValid) {
  FieldMemo utf8(Charset::kUtf8);
  FieldMemo gbk(Charset::kGbk);
  const std::string puyang = ToGbk("濮阳市");
  EXPECT_EQ(utf8.Convert(puyang), "濮阳市");
  EXPECT_EQ(gbk.Convert(puyang), puyang);
  // The memo's own copy, even of ASCII: callers keep the view after the answer is gone.
  std::string area_code = "0393";
  const std::string_view kept = utf8.Convert(area_code);
  area_code = "xxxx";
  EXPECT_EQ(kept, "0393");
  // A lead byte with nothing behind it begins no character.
  EXPECT_EQ(utf8.Convert("\x81"), "\xEF\xBF\xBD");
  // The views handed out stay valid while thousands more fields come.
  std::vector<std::string_view> views;
  for (int i = 0; i < 5000; ++i) views.push_back(utf8.Convert(puyang + std::to_string(i)));
  for (int i = 0; i < 5000; ++i) ASSERT_EQ(views[i], "濮阳市" + std::to_string(i));
  EXPECT_EQ(utf8.Convert(puyang).data(), utf8.Convert(puyang).data());
}

}  // namespace
}  // namespace movaro::text
