#ifndef MOVARO_TEXT_TABLE_DESCRIPTION_H_
#define MOVARO_TEXT_TABLE_DESCRIPTION_H_

#include <optional>
#include <string>

// What the table of a loaded Movaro library is, as the library file itself says it: its
// edition and data, or an own table's file name and digest (lookup/table_note.h).
namespace movaro::text {

// Returns the table description of the loaded library that holds `address` (an export of
// it, such as zhm), read from that module's ELF note in memory or its DLL's version record;
// nullopt when the module carries none, as a library of an older build does.
std::optional<std::string> LoadedTableDescription(const void* address);

}  // namespace movaro::text

#endif  // MOVARO_TEXT_TABLE_DESCRIPTION_H_
