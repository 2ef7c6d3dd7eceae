#include "lookup/lookup.h"

#include <atomic>
#include <cstdint>
#include <cstring>

#include "lookup/answer_writer.h"
#include "lookup/include/movaro.h"
#include "lookup/key_index.h"
#include "lookup/search.h"
#include "lookup/table.h"

namespace movaro {

namespace {

const char kLineEnd[] = "\r\n";
const char kFieldSeparator[] = ",";

// Set only by tests and benchmarks; atomic so that a change never races with a call.
std::atomic<LookupPath> lookup_path{LookupPath::kFast};

}  // namespace

void SetLookupPathForTesting(LookupPath path) {
  lookup_path.store(path, std::memory_order_relaxed);
}

LookupPath CurrentLookupPath() { return lookup_path.load(std::memory_order_relaxed); }

Text LookupNumber(Text& number) {
  if (Length(number.get()) < kKeyLength) return Text(kEmptyText);
  number = LeftPart(number.get(), static_cast<long>(kKeyLength));
  const char* table = TableText();
  return AnswerAtPosition(table, Find(table, number.get()));
}

Text AnswerAtPosition(const char* table, long position) {
  // A key that occurs nowhere has no record; taking the window from the table's start
  // would answer with the first record, so the window stays empty instead.
  const Text window =
      position > 0 ? MiddlePart(table, position, static_cast<long>(kWindowLength)) : Text();

  TextList fields;
  if (Find(window.get(), kLineEnd) != -1) {
    const TextList lines = Split(window.get(), kLineEnd);
    fields = Split(lines[1], kFieldSeparator);
  } else {
    fields = Split(window.get(), kFieldSeparator);
  }
  return Join({MOVARO_LABEL_AREA_CODE, fields[2], kLineEnd, MOVARO_LABEL_PROVINCE, fields[3],
               kLineEnd, MOVARO_LABEL_CITY, fields[4], kLineEnd, MOVARO_LABEL_CARD_TYPE, fields[5],
               kLineEnd});
}

namespace {

// Writes the answer for the number at `number`, of seven bytes or more, that the search
// finds; apart from WriteAnswer's own code, so that the frame of this path costs the
// lookups of the key index nothing.
[[gnu::noinline]] std::size_t WriteSearchedAnswer(const char* number, const KeyIndex* index,
                                                  char* answer) {
  // Copied first: `answer` may overlap `number`.
  char key[kKeyLength];
  std::memcpy(key, number, kKeyLength);
  const char* table = TableText();
  const std::size_t length = TableTextLength();
  return WriteAnswerAt(table, length, FindKey(table, length, key, index), index, answer);
}

}  // namespace

std::size_t WriteAnswer(const char* number, char* answer) {
  if (number == nullptr) return 0;
  // A byte is read only when the one before it was no NUL: the number may end anywhere.
  bool digits = true;
#pragma GCC unroll 7
  for (std::size_t i = 0; i < kKeyLength; ++i) {
    if (number[i] == '\0') return 0;
    digits &= static_cast<unsigned char>(number[i] - '0') < 10;
  }
  const KeyIndex* index = TableTextIndex();
  if (digits && index != nullptr && index->holds_answers) {
    const std::uint16_t id = AnswerIdInKeyIndex(*index, number);
    const std::size_t answer_length = index->answer_lengths[id];
    CopyAnswer(answer, index->answers[id], answer_length);
    return answer_length;
  }
  return WriteSearchedAnswer(number, index, answer);
}

}  // namespace movaro
