// How the tool calls the lookup, and the longest number that it looks up.
#ifndef MOVARO_PROGRAMS_MOVARO_LOOKUP_FUNCTION_H_
#define MOVARO_PROGRAMS_MOVARO_LOOKUP_FUNCTION_H_

#include <cstddef>

#include "movaro.h"
#include "text/number_key.h"

// What every part of the tool needs to know of the lookup: how it is called and how long a
// number it is given.
namespace movaro::tool {

// The longest number, in bytes, that the tool looks up: a longer line is reported rather than
// answered by its first bytes.
inline constexpr std::size_t kMaxNumberLength = text::kMaxNumberLength;

// Writes the answer for a GBK number into `buffer`, as zhm does, with zhm's calling convention.
using LookupFunction = void(MOVARO_CALL*)(const char* number, char* buffer);

}  // namespace movaro::tool

#endif  // MOVARO_PROGRAMS_MOVARO_LOOKUP_FUNCTION_H_
