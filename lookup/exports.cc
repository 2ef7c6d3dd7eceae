#include "lookup/exports.h"

#include "lookup/allocator.h"
#include "lookup/library_text.h"
#include "lookup/lookup.h"

namespace movaro {
namespace {

const char* last_answer = nullptr;

// Returns the answer of `length` bytes at `bytes` as a library text; the shared empty text
// when there are none.
Text AnswerText(const char* bytes, std::size_t length) {
  return length == 0 ? Text(kEmptyText) : CopyText(bytes, length);
}

}  // namespace

void ReleaseLastAnswer() {
  ReleaseText(last_answer);
  last_answer = nullptr;
}

}  // namespace movaro

extern "C" {

MOVARO_EXPORT void MOVARO_CALL zhm(const char* number, char* buffer) {
  // The answer goes straight into the buffer: WriteAnswer has read the number by then.
  if (buffer != nullptr) movaro::WriteAnswer(number, buffer);
}

MOVARO_EXPORT const char* MOVARO_CALL VFzhm(const char* number) {
  // Built on the stack first: `number` may be the last answer, released only below.
  char bytes[movaro::kMaxAnswerLength];
  movaro::Text answer = movaro::AnswerText(bytes, movaro::WriteAnswer(number, bytes));
  movaro::ReleaseLastAnswer();
  movaro::last_answer = answer.Release();
  return movaro::last_answer;
}

}  // extern "C"
