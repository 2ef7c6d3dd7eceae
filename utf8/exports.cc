// The exports of the UTF-8 interface, movaro_find and movaro_find_many, over FindAnswer.
#include "movaro_utf8.h"
#include "utf8/find_answer.h"
#include "utf8/workspace_pool.h"
#include "utf8/zhm_binding.h"

namespace {

// The workspaces of every thread that calls in; constant-initialised, so that no call can
// find it unbuilt, and closed when the library is unloaded.
constinit movaro::utf8::WorkspacePool pool;

// Both noexcept, as FindAnswer: what a workspace throws (memory, a system without GBK) ends
// the process rather than cross into a C caller.
int FindOne(const char* number, movaro_answer* answer) noexcept {
  const movaro::utf8::WorkspacePool::Lease workspace = pool.Borrow();
  return movaro::utf8::FindAnswer(number, movaro::utf8::BoundZhm(), *workspace, *answer);
}

size_t FindMany(const char* const* numbers, size_t count, movaro_answer* answers) noexcept {
  const movaro::utf8::ZhmFunction zhm = movaro::utf8::BoundZhm();
  const movaro::utf8::WorkspacePool::Lease workspace = pool.Borrow();
  size_t found = 0;
  for (size_t i = 0; i < count; ++i) {
    if (movaro::utf8::FindAnswer(numbers[i], zhm, *workspace, answers[i]) == 1) ++found;
  }
  return found;
}

}  // namespace

extern "C" MOVARO_UTF8_EXPORT int MOVARO_UTF8_CALL movaro_find(const char* number,
                                                               movaro_answer* answer) {
  return FindOne(number, answer);
}

extern "C" MOVARO_UTF8_EXPORT size_t MOVARO_UTF8_CALL movaro_find_many(const char* const* numbers,
                                                                       size_t count,
                                                                       movaro_answer* answers) {
  return FindMany(numbers, count, answers);
}
