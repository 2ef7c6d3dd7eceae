#ifndef MOVARO_TEXT_PHONE_NUMBER_H_
#define MOVARO_TEXT_PHONE_NUMBER_H_

#include <optional>
#include <string>
#include <string_view>

namespace movaro::text {

// Returns `typed` (UTF-8) as a bare mainland mobile number of 11 ASCII digits beginning with
// 1, the way people write one: full-width forms folded to ASCII; spaces (the ideographic one
// too), hyphens, dots and parentheses dropped; a leading +86, 0086 or 86 removed. Returns
// nothing when what remains is not such a number, or when `typed` is not valid UTF-8.
std::optional<std::string> NormalizeMobileNumber(std::string_view typed);

// Returns whether `number` is already bare: 11 ASCII digits beginning with 1, what
// NormalizeMobileNumber returns.
bool IsBareMobileNumber(std::string_view number);

}  // namespace movaro::text

#endif  // MOVARO_TEXT_PHONE_NUMBER_H_
