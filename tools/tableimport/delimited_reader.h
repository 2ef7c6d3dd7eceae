#ifndef MOVARO_TOOLS_TABLEIMPORT_DELIMITED_READER_H_
#define MOVARO_TOOLS_TABLEIMPORT_DELIMITED_READER_H_

#include <string_view>

#include "tools/tableimport/source_table.h"

// Reads a CSV or TSV table with a header line: UTF-8 (with or without a byte order mark) or
// GBK, LF or CR LF line ends. The header names the columns, in any order:
//   号段, 号码, prefix or phone      the seven-digit prefix
//   省份, 省 or province             the province
//   城市, 市 or city                 the city
//   运营商, isp or carrier           the carrier
//   区号, area_code or city_code     the area code
//   卡类型 or card_type (optional)   the card type
// English names in any case; other columns are ignored. A cell may be quoted with ", a "
// inside it doubled, and may hold line breaks; spaces around a cell are dropped. Blank lines
// are skipped. A row's line is that of its first line in the file.
namespace movaro::tableimport {

// Returns the rows of `bytes`, a table whose cells `separator` (',' or '\t') separates.
// Problems: "encoding" for each line that is not valid text in the file's charset (UTF-8
// where the file has a byte order mark or is valid UTF-8 throughout, else GBK) or that
// holds a byte order mark past the file's start, "column" for a missing, doubled or
// unknown-width column, "quote" for a quoted cell that does not end at its separator or
// not at all, "empty-field" for an empty cell of a column that needs a value. Problems of
// the header are the whole file's; the others leave out their row only.
SourceTable ReadDelimitedTable(std::string_view bytes, char separator);

}  // namespace movaro::tableimport

#endif  // MOVARO_TOOLS_TABLEIMPORT_DELIMITED_READER_H_
