// movaro_sqlite: the SQLite loadable extension, which adds movaro_area_code(n),
// movaro_province(n), movaro_city(n), movaro_card_type(n) and movaro_carrier(n) to a
// connection.

#include <sqlite3ext.h>

#include <cinttypes>
#include <cstdio>
#include <new>
#include <string_view>

#include "programs/sql/record_lookup.h"

SQLITE_EXTENSION_INIT1

namespace movaro::sql {
namespace {

// What the functions make of their argument.
enum class Argument { kNumber, kNoNumber, kOutOfMemory };

// Reads `value` as the functions do: an integer as its decimal digits, written into `digits`,
// anything else as SQLite's text of it; sets `number` for kNumber. NULL is kNoNumber, and so is
// a negative integer, whose minus sign the normalising would drop as a hyphen.
Argument ReadArgument(sqlite3_value* value, char (&digits)[24], std::string_view& number) {
  switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
      return Argument::kNoNumber;
    case SQLITE_INTEGER: {
      const sqlite3_int64 integer = sqlite3_value_int64(value);
      if (integer < 0) return Argument::kNoNumber;
      const int length =
          std::snprintf(digits, sizeof digits, "%" PRId64, static_cast<std::int64_t>(integer));
      number = std::string_view(digits, static_cast<std::size_t>(length));
      return Argument::kNumber;
    }
    default: {
      // The text first, then its length, as SQLite asks: making the text may change it.
      const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
      if (text == nullptr) return Argument::kOutOfMemory;
      number = std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(value)));
      return Argument::kNumber;
    }
  }
}

// The body of the five functions: the column that sqlite3_user_data names, or NULL when the
// number is unusable or its prefix not in the table.
void ColumnFunction(sqlite3_context* context, int, sqlite3_value** arguments) {
  char digits[24];
  std::string_view number;
  switch (ReadArgument(arguments[0], digits, number)) {
    case Argument::kNumber:
      break;
    case Argument::kNoNumber:
      return;
    case Argument::kOutOfMemory:
      sqlite3_result_error_nomem(context);
      return;
  }
  const auto column =
      static_cast<Column>(reinterpret_cast<std::uintptr_t>(sqlite3_user_data(context)));
  std::string_view value;
  try {
    if (FindColumn(number, column, value) != Outcome::kFound) return;
  } catch (const std::bad_alloc&) {
    sqlite3_result_error_nomem(context);
    return;
  }
  // Copied: the text is this thread's, and SQLite may keep a result beyond the thread's life.
  sqlite3_result_text(context, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
}

// A function of the extension: its SQL name and the column that it returns.
struct Function {
  const char* name;
  Column column;
};

// The five functions, each of one argument.
constexpr Function kFunctions[] = {
    {"movaro_area_code", Column::kAreaCode}, {"movaro_province", Column::kProvince},
    {"movaro_city", Column::kCity},          {"movaro_card_type", Column::kCardType},
    {"movaro_carrier", Column::kCarrier},
};

}  // namespace
}  // namespace movaro::sql

// The entry point that SQLite derives from the file name movaro_sqlite.so.
extern "C" __attribute__((visibility("default"))) int sqlite3_movarosqlite_init(
    sqlite3* db, char** /* every failure has a status of its own */,
    const sqlite3_api_routines* api) {
  SQLITE_EXTENSION_INIT2(api);
  for (const auto& function : movaro::sql::kFunctions) {
    const int status = sqlite3_create_function_v2(
        db, function.name, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
        reinterpret_cast<void*>(static_cast<std::uintptr_t>(function.column)),
        movaro::sql::ColumnFunction, nullptr, nullptr, nullptr);
    if (status != SQLITE_OK) return status;
  }
  return SQLITE_OK;
}
