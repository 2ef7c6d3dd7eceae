// Fuzzes the import of a phone.dat file: the input is the file. The reader runs once more
// on libFuzzer's own copy of the input, a block of exactly its size, so that AddressSanitizer
// reports any read behind the file's end, whatever its offsets say.

#include <cstddef>
#include <cstdint>

#include "tests/fuzz/import_fuzz_check.h"
#include "tools/tableimport/phone_dat_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  movaro::tableimport::ReadPhoneDat(file);
  movaro::fuzz::CheckImport(file, movaro::tableimport::TableFormat::kPhoneDat, nullptr);
  return 0;
}
