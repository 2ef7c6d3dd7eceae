#ifndef MOVARO_LOOKUP_LOOKUP_H_
#define MOVARO_LOOKUP_LOOKUP_H_

#include <cstddef>

#include "lookup/answer_writer.h"

// The lookup that both exports share: a number's answer written into a caller's buffer.
namespace movaro {

// Writes the answer for `number` into `answer`, which has room for kMaxAnswerLength bytes,
// and returns its length, without a NUL: 0 for fewer than seven bytes, otherwise the four
// labelled lines cut from the record window where the first seven bytes occur first on a
// character boundary of the table text, with empty fields where the key occurs nowhere or
// the window holds fewer than five pieces. Allocates nothing and reads `number` before it
// writes, so the two may overlap.
std::size_t WriteAnswer(const char* number, char* answer);

}  // namespace movaro

#endif  // MOVARO_LOOKUP_LOOKUP_H_
