#ifndef MOVARO_TOOLS_TABLEIMPORT_TABLE_IMPORT_H_
#define MOVARO_TOOLS_TABLEIMPORT_TABLE_IMPORT_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/record/prefix_record.h"
#include "tools/tableimport/table_conventions.h"

// Turns a table of one's own into the prefix table that the library embeds: reads it in
// its format, maps its names to the table's conventions, merges it over a base table, and
// holds the result to every rule of the table checker (with the all-blocks relaxations).
// Bad input is refused whole, with every problem as "FILE:LINE: rule: message".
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

// The outcome of an import: the table, or the problems that refuse it.
struct ImportedTable {
  std::string bytes;                          // the table in its own format; empty if refused
  std::vector<record::PrefixRecord> records;  // its records (GBK), in its order
  std::vector<std::string> problems;          // "FILE:LINE: rule: message", by file and line
};

// Imports `input`, merged over `base` when given: a row of `input` replaces the base's row
// of the same prefix or adds one. Within one file a prefix may repeat only with the same
// answer.
ImportedTable ImportTable(const TableFile& input, const TableFile* base,
                          const TableConventions& conventions);

}  // namespace movaro::tableimport

#endif  // MOVARO_TOOLS_TABLEIMPORT_TABLE_IMPORT_H_
