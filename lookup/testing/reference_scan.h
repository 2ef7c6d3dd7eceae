#ifndef MOVARO_LOOKUP_TESTING_REFERENCE_SCAN_H_
#define MOVARO_LOOKUP_TESTING_REFERENCE_SCAN_H_

// The literal search for many keys at once: one scan by characters over a table text that
// finds where the literal lookup's search would find each key, so that tests can hold the
// library to the literal lookup for hundreds of thousands of keys in linear time.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lookup/library_text.h"

namespace movaro::testing {

// Returns the seven bytes at `key` as one number, the key of FirstPositions' map.
std::uint64_t PackKey(const char* key);

// Returns, for the first seven bytes of each number, the 1-based position of its first
// occurrence on a character boundary of `table`, or -1: one scan by characters for all.
std::unordered_map<std::uint64_t, long> FirstPositions(std::string_view table,
                                                       const std::vector<std::string>& numbers);

// Returns the literal answer for a key found at 1-based `position` of `table` (-1: nowhere).
// The text operations run on the 51 bytes from there on, which is all that they read of the
// table, so that each does not measure the whole table first.
Text AnswerInWindow(std::string_view table, long position);

}  // namespace movaro::testing

#endif  // MOVARO_LOOKUP_TESTING_REFERENCE_SCAN_H_
