#ifndef MOVARO_TOOLS_TABLEGEN_TABLE_COVERAGE_H_
#define MOVARO_TOOLS_TABLEGEN_TABLE_COVERAGE_H_

#include <string>

#include "tools/tablegen/table_diff.h"

// Which blocks of mobile numbers a table covers, and how fully.
namespace movaro::tablegen {

// Returns a line per block from 130 to 199 that has records, with their count, then the
// line "no records:" listing the blocks of that range without any, runs written first-last,
// then the total.
std::string FormatCoverage(const RecordsByPrefix& records);

}  // namespace movaro::tablegen

#endif  // MOVARO_TOOLS_TABLEGEN_TABLE_COVERAGE_H_
