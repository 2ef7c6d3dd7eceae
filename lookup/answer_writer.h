#ifndef MOVARO_LOOKUP_ANSWER_WRITER_H_
#define MOVARO_LOOKUP_ANSWER_WRITER_H_

#include <cstddef>
#include <cstring>

#include "lookup/key_index.h"
#include "movaro.h"

// Writing an answer without heap texts: cut out of the record window where the search found
// the key, or copied from the key index.
namespace movaro {

// The longest answer that any record window can give, in bytes: 48 bytes of labels and
// line ends and at most 50 field bytes, which follow a comma in the 51-byte window. A table
// that passes the checker has four commas in every window, so its answers stay within 95.
inline constexpr std::size_t kMaxAnswerLength = 4 * (MOVARO_LABEL_LENGTH + 2) + kWindowLength - 1;

// Writes the answer for a key found at 0-based `at` of `table`, a table text of `length`
// bytes (-1: found nowhere), into `answer`, which has room for kMaxAnswerLength bytes, and
// returns its length: the four labelled lines with the pieces 2 to 5 that the text
// operations cut from the record window there, without a NUL. `index` is the key index
// made from `table`, or null.
std::size_t WriteAnswerAt(const char* table, std::size_t length, long at, const KeyIndex* index,
                          char* answer);

// Copies the `length` bytes of an answer (32 to 128 of them) from `composed` to `answer`,
// reading and writing no byte behind them, in a few fixed-size moves whose number does not
// depend on `length`, which random numbers make unpredictable.
inline void CopyAnswer(char* answer, const char* composed, std::size_t length) {
  constexpr std::size_t kChunk = 32;
  static_assert(kMaxAnswerLength <= 4 * kChunk, "four moves cover the longest answer");
  const std::size_t last = length - kChunk;
  const std::size_t second = last < kChunk ? last : kChunk;
  const std::size_t third = last < 2 * kChunk ? last : 2 * kChunk;
  std::memcpy(answer, composed, kChunk);
  std::memcpy(answer + second, composed + second, kChunk);
  std::memcpy(answer + third, composed + third, kChunk);
  std::memcpy(answer + last, composed + last, kChunk);
}

// Copies an answer of the key index, `length` bytes (32 to 96) from its entry `entry` of
// KeyIndex::kAnswerStride bytes, to `answer` in three fixed-size moves; no byte behind the
// answer is written.
inline void CopyIndexedAnswer(char* answer, const char* entry, std::size_t length) {
  constexpr std::size_t kChunk = 32;
  static_assert(KeyIndex::kAnswerStride <= 3 * kChunk, "three moves cover an entry");
  // The middle move overlaps the other two wherever the answer is shorter than 96 bytes.
  const std::size_t last = length - kChunk;
  std::memcpy(answer, entry, kChunk);
  std::memcpy(answer + last / 2, entry + last / 2, kChunk);
  std::memcpy(answer + last, entry + last, kChunk);
}

}  // namespace movaro

#endif  // MOVARO_LOOKUP_ANSWER_WRITER_H_
