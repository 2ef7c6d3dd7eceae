// Fuzzes overrides merged over a small base table: the input is the overrides file, in
// whichever format its bytes say (CSV, TSV, phone.dat or the table's own).

#include <cstddef>
#include <cstdint>

#include "tests/fuzz/import_fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  movaro::fuzz::CheckImport(file, movaro::tableimport::DetectTableFormat("overrides", file),
                            &movaro::fuzz::BaseTable());
  return 0;
}
