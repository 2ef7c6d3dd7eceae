#ifndef MOVARO_LOOKUP_TESTING_LITERAL_LOOKUP_H_
#define MOVARO_LOOKUP_TESTING_LITERAL_LOOKUP_H_

#include "lookup/library_text.h"

// The lookup in its literal form, the reference that the tests, the fuzzer and the benchmark
// hold the library's answers to: a scan of the whole table text per call and a heap text
// for every step. The library itself never runs it.
namespace movaro::testing {

// Returns the answer text for the number held by `number`: the empty text for fewer than
// seven bytes, otherwise four labelled lines cut from the record that the first seven
// bytes find in the table text. For seven bytes or more, `number` is left holding those
// seven bytes, the search key. A key the table does not hold, or a record line of fewer
// than five fields, gives empty fields under the four labels.
Text LookupNumber(Text& number);

// Returns the answer that LookupNumber gives once its search has found the key at 1-based
// `position` of `table` (-1: nowhere), cut with the same text operations.
Text AnswerAtPosition(const char* table, long position);

// Returns the answer that the exports must give for `number` (null: absent), through a copy
// of it as they make one.
Text LiteralAnswer(const char* number);

}  // namespace movaro::testing

#endif  // MOVARO_LOOKUP_TESTING_LITERAL_LOOKUP_H_
