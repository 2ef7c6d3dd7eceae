#ifndef MOVARO_TEXT_PHONE_NUMBER_H_
#define MOVARO_TEXT_PHONE_NUMBER_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

// The bare number: a mainland mobile number as people type it, made eleven plain digits.
namespace movaro::text {

// Returns `typed` (UTF-8) as a bare mainland mobile number of 11 ASCII digits beginning with
// 1, the way people write one: full-width forms folded to ASCII; spaces (the ideographic one
// too), hyphens, dots and parentheses dropped; a leading +86, 0086 or 86 removed. Returns
// nothing when what remains is not such a number, or when `typed` is not valid UTF-8.
std::optional<std::string> NormalizeMobileNumber(std::string_view typed);

// The digits of a bare mainland mobile number.
inline constexpr std::size_t kBareMobileLength = 11;

namespace internal {

// Returns zero when each byte of `word` is an ASCII digit, whose high nibble is 3, and adding 6
// leaves it so; otherwise not zero.
inline std::uint64_t NonDigits(std::uint64_t word) {
  constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0u;
  constexpr std::uint64_t kThree = 0x3030303030303030u;
  constexpr std::uint64_t kSix = 0x0606060606060606u;
  return ((word & kHigh) ^ kThree) | (((word + kSix) & kHigh) ^ kThree);
}

}  // namespace internal

// Returns whether `number` is already bare: 11 ASCII digits beginning with 1, what
// NormalizeMobileNumber returns. Inline and without a loop, since the movaro tool asks it of
// nearly every line of a batch: two words that overlap cover the 11 bytes.
inline bool IsBareMobileNumber(std::string_view number) {
  if (number.size() != kBareMobileLength) return false;
  std::uint64_t head;
  std::uint64_t tail;
  std::memcpy(&head, number.data(), sizeof head);
  std::memcpy(&tail, number.data() + kBareMobileLength - sizeof tail, sizeof tail);
  return (internal::NonDigits(head) | internal::NonDigits(tail)) == 0 && number[0] == '1';
}

// The mobile prefixes: seven digits, the first of them 1, as a bare number begins.
inline constexpr std::size_t kMobilePrefixes = 1000000;

// Returns the index of the mobile prefix that begins `key`, from 0 to kMobilePrefixes - 1 (its
// second to seventh digits), so that a table by prefix is one array; nothing when its first
// seven bytes are not such a prefix. A bare number always has one.
inline std::optional<std::uint32_t> MobilePrefixIndex(std::string_view key) {
  constexpr std::size_t kPrefixLength = 7;
  if (key.size() < kPrefixLength || key[0] != '1') return std::nullopt;
  std::uint32_t index = 0;
  for (std::size_t i = 1; i < kPrefixLength; ++i) {
    const auto digit = static_cast<unsigned>(static_cast<unsigned char>(key[i])) - '0';
    if (digit > 9) return std::nullopt;
    index = index * 10 + digit;
  }
  return index;
}

}  // namespace movaro::text

#endif  // MOVARO_TEXT_PHONE_NUMBER_H_
