#include "text/phone_number.h"

#include <gtest/gtest.h>

#include "text/testing/normalize_cases.h"

namespace movaro::text {
namespace {

TEST(NormalizeMobileNumberTest, ReadsNumbersAsPeopleWriteThem) {
  for (const auto& c : testing::kNormalizeCases) {
    const std::optional<std::string> number = NormalizeMobileNumber(c.typed);
    if (c.number == nullptr) {
      EXPECT_FALSE(number) << c.typed << " gave " << *number;
    } else {
      EXPECT_EQ(number, std::optional<std::string>(c.number)) << c.typed;
    }
  }
}

// A typed number is bare exactly when normalising leaves it as it is.
TEST(IsBareMobileNumberTest, HoldsForWhatNormalisingLeavesAlone) {
  for (const auto& c : testing::kNormalizeCases) {
    EXPECT_EQ(IsBareMobileNumber(c.typed),
              c.number != nullptr && std::string_view(c.typed) == c.number)
        << c.typed;
  }
}

// Every full-width digit folds to its ASCII twin, not only the ones the table shows.
TEST(NormalizeMobileNumberTest, FoldsEveryFullWidthDigit) {
  for (char digit = '0'; digit <= '9'; ++digit) {
    // U+FF10 + n is "\xEF\xBC\x90" + n in UTF-8.
    const std::string full_width = {'\xEF', '\xBC', static_cast<char>(0x90 + (digit - '0'))};
    EXPECT_EQ(NormalizeMobileNumber("1393939058" + full_width),
              std::optional<std::string>(std::string("1393939058") + digit));
  }
}

}  // namespace
}  // namespace movaro::text
