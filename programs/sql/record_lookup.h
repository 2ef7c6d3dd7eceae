// What both SQL extensions ask of a number: the columns of its record in UTF-8, looked up with
// zhm after the number is read as the movaro tool reads it.
#ifndef MOVARO_PROGRAMS_SQL_RECORD_LOOKUP_H_
#define MOVARO_PROGRAMS_SQL_RECORD_LOOKUP_H_

#include <array>
#include <cstddef>
#include <string_view>

namespace movaro::sql {

// The columns of a record, in the order of the SQL functions' composite row and of
// `movaro --dump`.
enum class Column : std::size_t { kPrefix, kAreaCode, kProvince, kCity, kCardType, kCarrier };
inline constexpr std::size_t kColumnCount = 6;

// The columns of a record in UTF-8, indexed by Column. The prefix stays valid until the next
// lookup on the same thread, the others as long as the thread.
using Record = std::array<std::string_view, kColumnCount>;

// What became of a lookup.
enum class Outcome {
  // The number is no mainland mobile number, even as people write one (+86, spaces, hyphens,
  // full-width digits): the columns are not set.
  kUnusable,
  // The table has no record for its prefix: only the prefix is set.
  kMissing,
  // Every column is set, and none but the carrier is empty.
  kFound,
};

// Looks `number` (UTF-8) up and sets every column of `record`. Safe on many threads at once;
// throws std::bad_alloc when memory runs out.
Outcome FindRecord(std::string_view number, Record& record);

// Looks `number` up as FindRecord does, but converts only `column` into `value`, for the
// functions that return one column.
Outcome FindColumn(std::string_view number, Column column, std::string_view& value);

}  // namespace movaro::sql

#endif  // MOVARO_PROGRAMS_SQL_RECORD_LOOKUP_H_
