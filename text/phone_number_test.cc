#include "text/phone_number.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace movaro::text {
namespace {

// A case of the shared file of number cases (its format is described at its top).
struct NumberCase {
  int line;
  std::string typed;
  // Nothing where the input is refused.
  std::optional<std::string> number;
};

// Returns the value of the hex digits `digits`, or nothing when one is not a hex digit.
std::optional<char32_t> ParseHex(std::string_view digits) {
  char32_t value = 0;
  for (const char c : digits) {
    const char32_t digit = c >= '0' && c <= '9'   ? c - '0'
                           : c >= 'A' && c <= 'F' ? c - 'A' + 10
                           : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                  : 16;
    if (digit == 16) return std::nullopt;
    value = value * 16 + digit;
  }
  return value;
}

// Appends `c` in UTF-8 to `out`; a surrogate too, as the file may ask for one.
void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | c >> 18);
    out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Returns the input written as `text` with its escapes replaced, or nothing when an escape is
// malformed.
std::optional<std::string> Unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\':
        out += '\\';
        break;
      case 't':
        out += '\t';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 'v':
        out += '\v';
        break;
      case 'f':
        out += '\f';
        break;
      case 'x': {
        if (i + 2 >= text.size()) return std::nullopt;
        const std::optional<char32_t> byte = ParseHex(text.substr(i + 1, 2));
        if (!byte) return std::nullopt;
        out += static_cast<char>(*byte);
        i += 2;
        break;
      }
      case 'u': {
        const std::size_t end = text.find('}', i);
        const std::size_t digits = end - i - 2;
        if (text.substr(i + 1, 1) != "{" || end == std::string_view::npos || digits < 1 ||
            digits > 6) {
          return std::nullopt;
        }
        const std::optional<char32_t> c = ParseHex(text.substr(i + 2, digits));
        if (!c || *c > 0x10FFFF) return std::nullopt;
        AppendUtf8(*c, out);
        i = end;
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return out;
}

// Returns the cases of the shared file; each line that is no case fails the test.
std::vector<NumberCase> ReadNumberCases() {
  std::ifstream file(MOVARO_NUMBER_CASES, std::ios::binary);
  EXPECT_TRUE(file) << "cannot read " << MOVARO_NUMBER_CASES;
  std::vector<NumberCase> cases;
  std::string text;
  for (int line = 1; std::getline(file, text); ++line) {
    if (text.empty() || text[0] == '#') continue;
    const std::size_t space = text.find(' ');
    const std::string number = text.substr(0, space);
    const std::optional<std::string> typed =
        Unescape(space == std::string::npos ? "" : std::string_view(text).substr(space + 1));
    const bool bare = number.size() == 11 && number.find_first_not_of("0123456789") == number.npos;
    if (!typed || (number != "-" && !bare)) {
      ADD_FAILURE() << MOVARO_NUMBER_CASES << ":" << line << ": not a case: " << text;
      continue;
    }
    cases.push_back({line, *typed, number == "-" ? std::nullopt : std::optional(number)});
  }
  return cases;
}

// The cases that the Python package is held to as well.
TEST(NormalizeMobileNumberTest, ReadsNumbersAsPeopleWriteThem) {
  const std::vector<NumberCase> cases = ReadNumberCases();
  ASSERT_FALSE(cases.empty()) << MOVARO_NUMBER_CASES << " holds no case";
  for (const NumberCase& c : cases) {
    EXPECT_EQ(NormalizeMobileNumber(c.typed), c.number)
        << MOVARO_NUMBER_CASES << ":" << c.line << ": " << c.typed;
  }
}

// A typed number is bare exactly when normalising leaves it as it is.
TEST(IsBareMobileNumberTest, HoldsForWhatNormalisingLeavesAlone) {
  for (const NumberCase& c : ReadNumberCases()) {
    EXPECT_EQ(IsBareMobileNumber(c.typed), c.number == c.typed)
        << MOVARO_NUMBER_CASES << ":" << c.line << ": " << c.typed;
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

TEST(MobilePrefixIndexTest, IndexesSevenDigitsBeginningWithOne) {
  const struct {
    std::string_view key;
    std::optional<std::uint32_t> index;
  } cases[] = {
      {"1000000", 0},
      {"1999999", 999999},
      {"13939390587", 393939},
      {"1393939", 393939},
      {"139393", std::nullopt},
      {"2393939", std::nullopt},
      {"13939a9", std::nullopt},
      {"1393/39", std::nullopt},
      {"139393:", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(MobilePrefixIndex(c.key), c.index) << c.key;
}

}  // namespace
}  // namespace movaro::text
