#include "lookup/lookup.h"

#include <cstdint>

#include "lookup/answer_writer.h"
#include "lookup/key_index.h"
#include "lookup/search.h"
#include "lookup/table.h"

namespace movaro {
namespace {

// Writes the answer for `number` that the search finds; apart from WriteAnswer's own code,
// so that the frame of this path costs the lookups of the key index nothing.
[[gnu::noinline]] std::size_t WriteSearchedAnswer(const char* number, const KeyIndex* index,
                                                  char* answer) {
  for (std::size_t i = 0; i < kKeyLength; ++i) {
    if (number[i] == '\0') return 0;
  }
  // The search has read the key before anything is written: `answer` may overlap `number`.
  const char* table = TableText();
  const std::size_t length = TableTextLength();
  return WriteAnswerAt(table, length, FindKey(table, length, number, index), index, answer);
}

}  // namespace

std::size_t WriteAnswer(const char* number, char* answer) {
  if (number == nullptr) return 0;
  const KeyIndex* index = TableTextIndex();
  if (index == nullptr || !index->holds_answers) return WriteSearchedAnswer(number, index, answer);
    // A byte is read only when the one before it was a digit, and so no NUL: the number may
    // end anywhere.
#pragma GCC unroll kKeyLength
  for (std::size_t i = 0; i < kKeyLength; ++i) {
    if (static_cast<unsigned char>(number[i] - '0') > 9) {
      return WriteSearchedAnswer(number, index, answer);
    }
  }
  const std::uint16_t id = AnswerIdInKeyIndex(*index, number);
  const std::size_t answer_length = index->answer_lengths[id];
  CopyIndexedAnswer(answer, index->answers[id], answer_length);
  return answer_length;
}

}  // namespace movaro
