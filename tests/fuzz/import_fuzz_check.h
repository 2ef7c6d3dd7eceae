#ifndef MOVARO_TESTS_FUZZ_IMPORT_FUZZ_CHECK_H_
#define MOVARO_TESTS_FUZZ_IMPORT_FUZZ_CHECK_H_

#include <string_view>

#include "tools/tableimport/table_import.h"

// What every importer's fuzz target asserts of one input: the import refuses it with
// "FILE:LINE: rule: message" lines and writes nothing, or yields a table that passes the
// checker (all-blocks), whose records are the rows of the input in the table's
// conventions, and which the reference lookup answers, record by record, as imported; the
// same of the import that leaves out the rows with problems, and no message longer than
// 1024 bytes. Any breach aborts, and libFuzzer keeps the input.
namespace movaro::fuzz {

// Imports `input` as a file of `format`, over `base` when given, and checks the outcome.
void CheckImport(std::string_view input, tableimport::TableFormat format,
                 const tableimport::TableFile* base);

// Returns a small base table in the table's format, for the overrides target.
const tableimport::TableFile& BaseTable();

}  // namespace movaro::fuzz

#endif  // MOVARO_TESTS_FUZZ_IMPORT_FUZZ_CHECK_H_
