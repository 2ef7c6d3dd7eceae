#ifndef MOVARO_LOOKUP_LOOKUP_H_
#define MOVARO_LOOKUP_LOOKUP_H_

#include <cstddef>

#include "lookup/answer_writer.h"
#include "lookup/text.h"

namespace movaro {

// Which way the exports answer. Both give the same bytes; the literal way is the reference
// that the fast one is tested and measured against.
enum class LookupPath {
  // Searches without scanning where the table allows it and builds the answer in place.
  kFast,
  // LookupNumber with its texts, exactly as the lookup is defined.
  kLiteral,
};

// Makes the exports answer by `path` from now on; the library starts with kFast.
void SetLookupPathForTesting(LookupPath path);

// Returns the way the exports answer.
LookupPath CurrentLookupPath();

// Returns the answer text for the number held by `number`: the empty text for fewer than
// seven bytes, otherwise four labelled lines cut from the record that the first seven
// bytes find in the table text. For seven bytes or more, `number` is left holding those
// seven bytes, the search key. A key the table does not hold, or a record line of fewer
// than five fields, gives empty fields under the four labels.
Text LookupNumber(Text& number);

// Returns the answer that LookupNumber gives once its search has found the key at 1-based
// `position` of `table` (-1: nowhere), cut with the same text operations.
Text AnswerAtPosition(const char* table, long position);

// Writes the answer for `number` into `answer`, which has room for kMaxAnswerLength bytes,
// and returns its length: the bytes that LookupNumber would answer, without a NUL, and 0
// for fewer than seven bytes. Allocates nothing and reads `number` before it writes, so
// the two may overlap.
std::size_t WriteAnswer(const char* number, char* answer);

}  // namespace movaro

#endif  // MOVARO_LOOKUP_LOOKUP_H_
