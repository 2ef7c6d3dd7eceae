#ifndef MOVARO_TEXT_NUMBER_KEY_H_
#define MOVARO_TEXT_NUMBER_KEY_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "text/encoding.h"

// The key of a number as written: what goes to the library for a number that a user typed, in
// the same way for the movaro tool and the UTF-8 interface.
namespace movaro::text {

// The longest number, in bytes, that is looked up. No phone number comes near it; a text that
// long is something else (a file with other line ends, binary data) and is refused rather than
// answered by its first bytes.
inline constexpr std::size_t kMaxNumberLength = 1024;

// The words in which the programs refuse a number longer than kMaxNumberLength.
inline constexpr char kLongerThanMax[] = "longer than 1024 bytes";
static_assert(kMaxNumberLength == 1024, "kLongerThanMax names the limit");

// Returns why the bytes of `number` alone rule it out, in the words that the programs show
// (longer than kMaxNumberLength, or holding a NUL byte); null when they do not.
const char* NumberBytesProblem(std::string_view number);

// Returns what stopped MakeNumberKey, in the words that the programs show ("not valid UTF-8",
// "holds a character that GBK cannot encode"); null for kNone.
const char* DescribeKeyProblem(ConversionProblem problem);

// Sets `key` to the GBK bytes that go to the library for `number` (UTF-8, at most
// kMaxNumberLength bytes): the bare number when `number` normalises to one
// (NormalizeMobileNumber), otherwise `number` converted by `to_gbk`, a conversion from UTF-8 to
// GBK under Replacement::kFail, so that nothing that a user typed is dropped. Returns what
// stopped that conversion, or kNone; `key` is then unspecified.
ConversionProblem MakeNumberKey(std::string_view number, const Converter& to_gbk, std::string& key);

}  // namespace movaro::text

#endif  // MOVARO_TEXT_NUMBER_KEY_H_
