// What the server tells of the table that the loaded library embeds, at /v1/table.
#ifndef MOVARO_PROGRAMS_MOVARO_SERVER_TABLE_DESCRIPTION_H_
#define MOVARO_PROGRAMS_MOVARO_SERVER_TABLE_DESCRIPTION_H_

#include <cstddef>
#include <optional>
#include <string>

namespace movaro::server {

// The table's edition, its data's source and version where the library names them, and how
// many prefixes it holds.
struct TableDescription {
  std::optional<std::string> edition;
  std::optional<std::string> source;
  std::optional<std::string> version;
  std::size_t records = 0;
};

// Returns what the library file's own description of its table says (text/table_description.h):
// "<edition> edition: <source>" with the version of the package the data came through, or for
// a table of one's own the edition "own" and the file's name and digest as its source. All
// three stay empty for a description of neither form.
TableDescription ParseTableDescription(const std::string& description);

// Describes the table of the library that this process has loaded: its description as the
// library file gives it, and the records, counted by the walk that movaro --dump writes (a
// tenth of a second, once at start-up).
TableDescription DescribeTable();

// Returns `description` as the JSON object of /v1/table, with null for what is not known.
std::string RenderTableDescription(const TableDescription& description);

}  // namespace movaro::server

#endif  // MOVARO_PROGRAMS_MOVARO_SERVER_TABLE_DESCRIPTION_H_
