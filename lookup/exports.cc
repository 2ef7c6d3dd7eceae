#include "lookup/exports.h"

#include <cstring>

#include "lookup/allocator.h"
#include "lookup/lookup.h"
#include "lookup/text.h"

namespace movaro {
namespace {

const char* last_answer = nullptr;

// Returns the library's own copy of the caller's number; the lookup changes the copy,
// never the caller's text.
Text InputCopy(const char* number) {
  if (number == nullptr) return Text(kEmptyText);
  return CopyText(number, Length(number));
}

// Returns the answer of `length` bytes at `bytes` as a library text; the shared empty text
// when there are none.
Text AnswerText(const char* bytes, std::size_t length) {
  return length == 0 ? Text(kEmptyText) : CopyText(bytes, length);
}

}  // namespace

const char* LastAnswer() { return last_answer; }

void ReleaseLastAnswer() {
  ReleaseText(last_answer);
  last_answer = nullptr;
}

}  // namespace movaro

extern "C" {

MOVARO_EXPORT void MOVARO_CALL zhm(const char* number, char* buffer) {
  if (buffer == nullptr) return;
  if (movaro::CurrentLookupPath() == movaro::LookupPath::kFast) {
    // The answer goes straight into the buffer: WriteAnswer has read the number by then.
    movaro::WriteAnswer(number, buffer);
    return;
  }
  movaro::Text input = movaro::InputCopy(number);
  const movaro::Text answer = movaro::LookupNumber(input);
  const std::size_t length = movaro::Length(answer.get());
  if (length > 0) std::memcpy(buffer, answer.get(), length);
}

MOVARO_EXPORT const char* MOVARO_CALL VFzhm(const char* number) {
  movaro::Text answer;
  if (movaro::CurrentLookupPath() == movaro::LookupPath::kFast) {
    // Built on the stack first: `number` may be the last answer, released only below.
    char bytes[movaro::kMaxAnswerLength];
    answer = movaro::AnswerText(bytes, movaro::WriteAnswer(number, bytes));
  } else {
    movaro::Text input = movaro::InputCopy(number);
    answer = movaro::LookupNumber(input);
  }
  movaro::ReleaseLastAnswer();
  movaro::last_answer = answer.Release();
  return movaro::last_answer;
}

}  // extern "C"
