// Every record of a table, found through the library's lookup alone: what movaro --dump
// writes and what the HTTP service counts.
#ifndef MOVARO_TEXT_TABLE_WALK_H_
#define MOVARO_TEXT_TABLE_WALK_H_

#include <cstring>
#include <optional>
#include <string_view>

#include "movaro.h"
#include "text/answer.h"

namespace movaro::text {

namespace internal {

// Steps the MOVARO_KEY_LENGTH ASCII digits at `key` on to the next number; false after the
// last, all nines.
inline bool NextKey(char* key) {
  for (int i = MOVARO_KEY_LENGTH - 1; i >= 0; --i) {
    if (key[i] != '9') {
      ++key[i];
      return true;
    }
    key[i] = '0';
  }
  return false;
}

}  // namespace internal

// Calls `visit(prefix, fields)` for each record of the table that `lookup` (zhm, or a
// function called as it is) answers from, in the order of the prefixes: each key of
// MOVARO_KEY_LENGTH digits from all zeros to all nines is looked up, and every key with an
// answer whose fields are not empty is one record, its fields GBK views that last until
// `visit` returns. Stops and returns false as soon as `visit` does.
template <typename Lookup, typename Visit>
bool WalkTable(Lookup lookup, Visit visit) {
  char key[MOVARO_KEY_LENGTH + 1];
  std::memset(key, '0', MOVARO_KEY_LENGTH);
  key[MOVARO_KEY_LENGTH] = '\0';
  char answer[MOVARO_MAX_ANSWER + 1];
  do {
    std::memset(answer, 0, sizeof answer);
    lookup(key, answer);
    // A key that the table lacks has an empty area code, its label's line end right behind
    // the label; every record's fields are all non-empty.
    if (answer[MOVARO_LABEL_LENGTH] == '\r' || answer[0] == '\0') continue;
    const std::optional<AnswerFields> fields = CutAnswer(answer);
    if (!fields) continue;
    if (!visit(std::string_view(key, MOVARO_KEY_LENGTH), *fields)) return false;
  } while (internal::NextKey(key));
  return true;
}

}  // namespace movaro::text

#endif  // MOVARO_TEXT_TABLE_WALK_H_
