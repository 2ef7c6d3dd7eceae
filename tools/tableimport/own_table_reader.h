#ifndef MOVARO_TOOLS_TABLEIMPORT_OWN_TABLE_READER_H_
#define MOVARO_TOOLS_TABLEIMPORT_OWN_TABLE_READER_H_

#include <string_view>

#include "tools/tableimport/source_table.h"

// Reads a table in the table's own format as an outside table: GBK records
// "prefix,area_code,province,city,card_type" without a header, so that it can be merged
// with others or under overrides. Lines may end in LF or CR LF; blank lines are skipped.
namespace movaro::tableimport {

// Returns the rows of `bytes`. Problems: "encoding" for a line that is not valid GBK,
// "fields" for a line of other than five fields, "empty-field" for an empty field.
SourceTable ReadOwnTable(std::string_view bytes);

}  // namespace movaro::tableimport

#endif  // MOVARO_TOOLS_TABLEIMPORT_OWN_TABLE_READER_H_
