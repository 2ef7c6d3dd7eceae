#ifndef MOVARO_TOOLS_TABLEGEN_TABLE_DIFF_H_
#define MOVARO_TOOLS_TABLEGEN_TABLE_DIFF_H_

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/record/prefix_record.h"

// What changed between two tables in the table's format, per block of 10,000 prefixes: the
// report that a regenerated or refreshed table is read by.
namespace movaro::tablegen {

// The records of a table, by prefix.
using RecordsByPrefix = std::map<std::string, record::PrefixRecord>;

// Returns the records of the table file `bytes`, or nullopt, with the line's number in
// `bad_line`, at the first line that is no record.
std::optional<RecordsByPrefix> ParseTableRecords(std::string_view bytes, std::size_t& bad_line);

// The changes of one block.
struct BlockChanges {
  std::vector<std::string> added;    // prefixes, ascending
  std::vector<std::string> removed;  // prefixes, ascending
  std::vector<std::string> changed;  // prefixes whose fields differ, ascending
};

// Returns the changes from `old_records` to `new_records`, by block (the first three digits);
// blocks without a change are left out.
std::map<std::string, BlockChanges> DiffTables(const RecordsByPrefix& old_records,
                                               const RecordsByPrefix& new_records);

// Returns the report of `changes`, a line per block with its counts followed by up to
// `examples` records of each kind (a changed one as old -> new), then the totals. The
// records' fields are written as the tables hold them.
std::string FormatTableDiff(const std::map<std::string, BlockChanges>& changes,
                            const RecordsByPrefix& old_records, const RecordsByPrefix& new_records,
                            std::size_t examples);

}  // namespace movaro::tablegen

#endif  // MOVARO_TOOLS_TABLEGEN_TABLE_DIFF_H_
