#ifndef MOVARO_TOOLS_TABLEIMPORT_TESTING_PHONE_DAT_WRITER_H_
#define MOVARO_TOOLS_TABLEIMPORT_TESTING_PHONE_DAT_WRITER_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Makes small phone.dat files for the tests and the fuzz seeds, laid out as the importer
// reads them: version text, index offset, NUL-ended records, 9-byte index entries.
namespace movaro::tableimport::testing {

// One index entry and the record it points at.
struct PhoneDatEntry {
  std::uint32_t prefix = 0;
  std::string record;  // "province|city|zip|area code", UTF-8
  unsigned char carrier = 1;
};

// Appends `value` as 4 little-endian bytes to `out`.
void AppendUint32(std::string& out, std::uint32_t value);

// Returns a phone.dat file of `entries`: each distinct record once, in the order of first
// use, then the index in the order given.
std::string MakePhoneDat(const std::vector<PhoneDatEntry>& entries,
                         std::string_view version = "2601");

// Returns the entries of `text`, one a line "prefix,carrier,province|city|zip|area code",
// or nullopt at a line of another form.
std::optional<std::vector<PhoneDatEntry>> ParsePhoneDatEntries(std::string_view text);

}  // namespace movaro::tableimport::testing

#endif  // MOVARO_TOOLS_TABLEIMPORT_TESTING_PHONE_DAT_WRITER_H_
