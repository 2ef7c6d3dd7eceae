#ifndef MOVARO_TOOLS_TABLEIMPORT_TABLE_IMPORT_H_
#define MOVARO_TOOLS_TABLEIMPORT_TABLE_IMPORT_H_

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/record/prefix_record.h"
#include "tools/tableimport/table_conventions.h"

// Turns a table of one's own into the prefix table that the library embeds: reads it in
// its format, maps its names to the table's conventions, merges it over a base table, and
// holds the result to every rule of the table checker (with the all-blocks relaxations).
// Bad input is refused whole, with every problem as "FILE:LINE: rule: message", unless the
// rows with problems are to be left out.
namespace movaro::tableimport {

// The formats of a table file.
enum class TableFormat { kOwn, kCsv, kTsv, kPhoneDat };

// Returns the format's name as the import command and its messages spell it.
std::string_view FormatName(TableFormat format);

// Returns the format of the file `name` holding `bytes`: the table's own format when it
// begins with seven digits and a comma; phone.dat when its name ends in .dat or a NUL is
// among its first 8 bytes; TSV when its first line holds a tab; else CSV.
TableFormat DetectTableFormat(std::string_view name, std::string_view bytes);

// A table file: the name that messages give, its bytes and its format.
struct TableFile {
  std::string name;
  std::string bytes;
  TableFormat format = TableFormat::kCsv;
};

// How to import.
struct ImportOptions {
  // Leaves out every row with a problem and imports the rest, in place of refusing the file;
  // a problem of a file as a whole (its header, its columns) still refuses it.
  bool skip_bad_rows = false;
};

// The outcome of an import: the table, or the problems that refuse it.
struct ImportedTable {
  std::string bytes;                          // the table in its own format; empty if refused
  std::vector<record::PrefixRecord> records;  // its records (GBK), in its order
  // What refuses the table, each distinct problem once at its first file and line, by file
  // and line: "FILE:LINE: rule: message", and " (and N more rows like it)" when it recurs.
  // Empty when the table is accepted.
  std::vector<std::string> problems;
  std::size_t problem_count = 0;                        // every problem, each time it occurs
  std::map<std::string, std::size_t> problems_by_rule;  // the same, by rule
  // With skip_bad_rows, the rows left out: each problem of each, "FILE:LINE: rule: message;
  // the row: FIELDS", by file and line, and how many rows they are.
  std::vector<std::string> skipped;
  std::size_t skipped_rows = 0;
  std::vector<std::string> notes;  // "FILE: note" for what was read but is worth saying
};

// Imports `input`, merged over `base` when given: a row of `input` replaces the base's row
// of the same prefix or adds one. Within one file a prefix may repeat only with the same
// answer. Every row's city is named by the conventions' rules and its area code checked
// against their map.
ImportedTable ImportTable(const TableFile& input, const TableFile* base,
                          const TableConventions& conventions, const ImportOptions& options = {});

}  // namespace movaro::tableimport

#endif  // MOVARO_TOOLS_TABLEIMPORT_TABLE_IMPORT_H_
