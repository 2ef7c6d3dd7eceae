// Fuzzes the import of a CSV table with a header line: the input is the file.

#include <cstddef>
#include <cstdint>

#include "tests/fuzz/import_fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  movaro::fuzz::CheckImport({reinterpret_cast<const char*>(data), size},
                            movaro::tableimport::TableFormat::kCsv, nullptr);
  return 0;
}
