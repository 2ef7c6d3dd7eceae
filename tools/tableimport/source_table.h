#ifndef MOVARO_TOOLS_TABLEIMPORT_SOURCE_TABLE_H_
#define MOVARO_TOOLS_TABLEIMPORT_SOURCE_TABLE_H_

#include <cstddef>
#include <string>
#include <vector>

// What a reader of an outside table file makes of it, before the table's conventions are
// applied: its rows, with the line each came from, and the problems it found.
namespace movaro::tableimport {

// One row of an outside table. Fields are UTF-8 text as the file has it, trimmed; `carrier`
// is empty where the format has none, `card_type` where the file gives none.
struct SourceRow {
  std::size_t line = 0;  // 1-based; for phone.dat the number of the index entry
  std::string prefix;
  std::string area_code;
  std::string province;
  std::string city;
  std::string carrier;
  std::string card_type;
};

// A problem with a file at a line: "FILE:LINE: rule: message" when shown.
struct ImportProblem {
  std::size_t line = 0;
  std::string rule;         // short name of the rule, such as "prefix"
  std::string message;      // what is wrong, in UTF-8
  bool whole_file = false;  // the file cannot be read at all (its header), not only a row
};

// The rows of a file, its problems, and notes on what was read but is worth saying (an
// index out of order). A problem of a row leaves the row out of `rows`.
struct SourceTable {
  std::vector<SourceRow> rows;
  std::vector<ImportProblem> problems;
  std::vector<std::string> notes;
};

}  // namespace movaro::tableimport

#endif  // MOVARO_TOOLS_TABLEIMPORT_SOURCE_TABLE_H_
