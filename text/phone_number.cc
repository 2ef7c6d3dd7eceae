#include "text/phone_number.h"

#include <algorithm>
#include <array>

#include "text/encoding.h"

namespace movaro::text {
namespace {

// Whether people put `c` between the digits of a number only to group them: white space of
// every kind (the ideographic space U+3000 among them), hyphens and dashes, dots and
// parentheses. Full-width forms have been folded to ASCII before this is asked.
bool IsSeparator(char32_t c) {
  constexpr std::array<char32_t, 12> kSeparators = {
      U' ', U'\t', U'\n', U'\v', U'\f', U'\r', U'-', U'.', U'(', U')', U'\u3000', U'\u2212'};
  if (std::find(kSeparators.begin(), kSeparators.end(), c) != kSeparators.end()) return true;
  // The other Unicode white space: NEL, no-break space, Ogham space, the typographic spaces,
  // the line and paragraph separators and the narrow and mathematical spaces.
  if (c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
      c == 0x2029 || c == 0x202F || c == 0x205F) {
    return true;
  }
  // Hyphens and dashes: U+2010 hyphen to U+2015 horizontal bar.
  return c >= 0x2010 && c <= 0x2015;
}

bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<std::string> NormalizeMobileNumber(std::string_view typed) {
  std::string number;
  while (!typed.empty()) {
    std::optional<char32_t> c = TakeUtf8CodePoint(typed);
    if (!c) return std::nullopt;
    // U+FF01..U+FF5E are the full-width twins of ASCII 0x21..0x7E, in the same order.
    if (*c >= 0xFF01 && *c <= 0xFF5E) *c -= 0xFEE0;
    if (IsSeparator(*c)) continue;
    // Anything else outside ASCII can be part of no number.
    if (*c >= 0x80) return std::nullopt;
    number.push_back(static_cast<char>(*c));
  }

  // The country code comes off only where 11 digits follow it: 86 before 9 digits is kept
  // and fails the test below, rather than turning into a number that nobody typed.
  for (std::string_view country_code : {"+86", "0086", "86"}) {
    if (number.size() == country_code.size() + kBareMobileLength &&
        number.starts_with(country_code) &&
        AllDigits(std::string_view(number).substr(country_code.size()))) {
      number.erase(0, country_code.size());
      break;
    }
  }
  if (!IsBareMobileNumber(number)) return std::nullopt;
  return number;
}

}  // namespace movaro::text
