// The PostgreSQL extension movaro: the C functions behind movaro_area_code(text),
// movaro_province(text), movaro_city(text), movaro_card_type(text), movaro_carrier(text) and
// movaro_lookup(text), which movaro--1.0.sql declares.

extern "C" {
#include "postgres.h"
// postgres.h comes first.
#include "access/htup_details.h"
#include "fmgr.h"
#include "funcapi.h"
#include "utils/builtins.h"

PG_MODULE_MAGIC;

PG_FUNCTION_INFO_V1(movaro_area_code);
PG_FUNCTION_INFO_V1(movaro_province);
PG_FUNCTION_INFO_V1(movaro_city);
PG_FUNCTION_INFO_V1(movaro_card_type);
PG_FUNCTION_INFO_V1(movaro_carrier);
PG_FUNCTION_INFO_V1(movaro_lookup);
}

#include <new>
#include <string_view>

#include "programs/sql/record_lookup.h"

namespace movaro::sql {
namespace {

// Returns the text argument as a view; the functions are STRICT, so it is never NULL.
std::string_view Argument(FunctionCallInfo fcinfo) {
  const text* number = PG_GETARG_TEXT_PP(0);
  return std::string_view(VARDATA_ANY(number), VARSIZE_ANY_EXHDR(number));
}

// Raises PostgreSQL's out-of-memory error. Called outside every C++ frame that owns
// anything, since the error leaves by longjmp.
[[noreturn]] void OutOfMemory() {
  ereport(ERROR, (errcode(ERRCODE_OUT_OF_MEMORY), errmsg("out of memory")));
  pg_unreachable();
}

// The body of the five functions: `column` of the number's record, or NULL when the number is
// unusable or its prefix not in the table. The database's encoding is UTF-8, which the
// extension's script requires.
Datum ColumnFunction(FunctionCallInfo fcinfo, Column column) {
  std::string_view value;
  Outcome outcome = Outcome::kUnusable;
  bool failed = false;
  try {
    outcome = FindColumn(Argument(fcinfo), column, value);
  } catch (const std::bad_alloc&) {
    failed = true;
  }
  if (failed) OutOfMemory();
  if (outcome != Outcome::kFound) PG_RETURN_NULL();
  PG_RETURN_TEXT_P(cstring_to_text_with_len(value.data(), static_cast<int>(value.size())));
}

// movaro_lookup: the whole record as one row of the type movaro_record; NULL for an unusable
// number, a row with the prefix alone for one that the table lacks.
Datum LookupFunction(FunctionCallInfo fcinfo) {
  TupleDesc descriptor;
  if (get_call_result_type(fcinfo, nullptr, &descriptor) != TYPEFUNC_COMPOSITE) {
    ereport(ERROR, (errcode(ERRCODE_FEATURE_NOT_SUPPORTED),
                    errmsg("movaro_lookup must return the composite type movaro_record")));
  }
  Record record;
  Outcome outcome = Outcome::kUnusable;
  bool failed = false;
  try {
    outcome = FindRecord(Argument(fcinfo), record);
  } catch (const std::bad_alloc&) {
    failed = true;
  }
  if (failed) OutOfMemory();
  if (outcome == Outcome::kUnusable) PG_RETURN_NULL();
  Datum values[kColumnCount];
  bool nulls[kColumnCount];
  for (std::size_t i = 0; i < kColumnCount; ++i) {
    nulls[i] = outcome != Outcome::kFound && i != static_cast<std::size_t>(Column::kPrefix);
    values[i] = nulls[i] ? Datum(0)
                         : PointerGetDatum(cstring_to_text_with_len(
                               record[i].data(), static_cast<int>(record[i].size())));
  }
  HeapTuple tuple = heap_form_tuple(BlessTupleDesc(descriptor), values, nulls);
  PG_RETURN_DATUM(HeapTupleGetDatum(tuple));
}

}  // namespace
}  // namespace movaro::sql

extern "C" {
Datum movaro_area_code(PG_FUNCTION_ARGS) {
  return movaro::sql::ColumnFunction(fcinfo, movaro::sql::Column::kAreaCode);
}
Datum movaro_province(PG_FUNCTION_ARGS) {
  return movaro::sql::ColumnFunction(fcinfo, movaro::sql::Column::kProvince);
}
Datum movaro_city(PG_FUNCTION_ARGS) {
  return movaro::sql::ColumnFunction(fcinfo, movaro::sql::Column::kCity);
}
Datum movaro_card_type(PG_FUNCTION_ARGS) {
  return movaro::sql::ColumnFunction(fcinfo, movaro::sql::Column::kCardType);
}
Datum movaro_carrier(PG_FUNCTION_ARGS) {
  return movaro::sql::ColumnFunction(fcinfo, movaro::sql::Column::kCarrier);
}
Datum movaro_lookup(PG_FUNCTION_ARGS) { return movaro::sql::LookupFunction(fcinfo); }
}
