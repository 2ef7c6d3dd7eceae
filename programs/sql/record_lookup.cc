#include "programs/sql/record_lookup.h"

#include <cstring>
#include <optional>
#include <string>

#include "movaro.h"
#include "text/answer.h"
#include "text/carrier.h"
#include "text/encoding.h"
#include "text/field_memo.h"
#include "text/phone_number.h"

namespace movaro::sql {
namespace {

// One thread's state: the digits last looked up and the UTF-8 form of every GBK field seen.
struct ThreadState {
  std::string bare;
  text::FieldMemo utf8{text::Charset::kUtf8};
};

// Returns the calling thread's state: zhm may be called from many threads, the memo not.
ThreadState& State() {
  thread_local ThreadState state;
  return state;
}

// Returns the answer's fields for `number`, as views into `buffer`, where zhm writes it, or
// nothing when the number is unusable; the prefix looked up goes into `prefix`. The fields are
// empty when the table lacks the prefix.
std::optional<text::AnswerFields> Answer(std::string_view number, std::string_view& prefix,
                                         char (&buffer)[MOVARO_MAX_ANSWER + 1]) {
  ThreadState& state = State();
  if (text::IsBareMobileNumber(number)) {
    state.bare.assign(number);
  } else if (std::optional<std::string> bare = text::NormalizeMobileNumber(number)) {
    state.bare = std::move(*bare);
  } else {
    return std::nullopt;
  }
  prefix = std::string_view(state.bare).substr(0, MOVARO_KEY_LENGTH);
  // zhm writes no NUL: the zeros behind its answer end it.
  std::memset(buffer, 0, sizeof buffer);
  zhm(state.bare.c_str(), buffer);
  // A bare number is digits alone, and the library's answer for it always has four lines.
  return text::CutAnswer(buffer);
}

bool Found(const text::AnswerFields& fields) { return !fields[text::kCardType].empty(); }

// Returns `column` of the record whose fields are `fields`, in UTF-8.
std::string_view Convert(const text::AnswerFields& fields, Column column) {
  ThreadState& state = State();
  switch (column) {
    case Column::kAreaCode:
      return state.utf8.Convert(fields[text::kAreaCode]);
    case Column::kProvince:
      return state.utf8.Convert(fields[text::kProvince]);
    case Column::kCity:
      return state.utf8.Convert(fields[text::kCity]);
    case Column::kCardType:
      return state.utf8.Convert(fields[text::kCardType]);
    case Column::kCarrier:
      return text::CarrierWord(state.utf8.Convert(fields[text::kCardType]), text::Charset::kUtf8);
    case Column::kPrefix:
      break;
  }
  return {};
}

}  // namespace

Outcome FindRecord(std::string_view number, Record& record) {
  char buffer[MOVARO_MAX_ANSWER + 1];
  std::string_view prefix;
  const std::optional<text::AnswerFields> fields = Answer(number, prefix, buffer);
  if (!fields) return Outcome::kUnusable;
  record = Record{};
  record[static_cast<std::size_t>(Column::kPrefix)] = prefix;
  if (!Found(*fields)) return Outcome::kMissing;
  for (std::size_t i = 1; i < kColumnCount; ++i) {
    record[i] = Convert(*fields, static_cast<Column>(i));
  }
  return Outcome::kFound;
}

Outcome FindColumn(std::string_view number, Column column, std::string_view& value) {
  char buffer[MOVARO_MAX_ANSWER + 1];
  std::string_view prefix;
  const std::optional<text::AnswerFields> fields = Answer(number, prefix, buffer);
  if (!fields) return Outcome::kUnusable;
  const bool found = Found(*fields);
  value = column == Column::kPrefix ? prefix : found ? Convert(*fields, column) : "";
  return found ? Outcome::kFound : Outcome::kMissing;
}

}  // namespace movaro::sql
