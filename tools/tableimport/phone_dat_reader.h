#ifndef MOVARO_TOOLS_TABLEIMPORT_PHONE_DAT_READER_H_
#define MOVARO_TOOLS_TABLEIMPORT_PHONE_DAT_READER_H_

#include <string_view>

#include "tools/tableimport/source_table.h"

// Reads a phone.dat file, the binary table of the open phone.dat family of lookups:
//   bytes 0-3   version text
//   bytes 4-7   uint32 LE: offset of the first index entry
//   from byte 8 records "province|city|zip|area code", UTF-8, each ended by a NUL
//   from the first index entry to the end, entries of 9 bytes: uint32 LE seven-digit
//   prefix, uint32 LE offset of its record, one byte of carrier (1 移动, 2 联通, 3 电信,
//   4 电信虚拟, 5 联通虚拟, 6 移动虚拟, 7 广电, 8 广电虚拟).
// Every offset is checked before it is followed, so no read leaves the file.
namespace movaro::tableimport {

// Returns the rows of `bytes`, one per index entry, numbered as the entries from 1; the
// zip code is dropped. Problems of the file's header are at line 0: "header" for a file
// shorter than its header or an index that does not lie in whole entries behind the
// records; per entry "record" for a record offset outside the records or not at a
// record's start, a record without its NUL or of other than four fields, "carrier" for an
// unknown carrier byte, "encoding" for a record that is not valid UTF-8, "empty-field". An
// index out of ascending order is read as it stands, with a note.
SourceTable ReadPhoneDat(std::string_view bytes);

}  // namespace movaro::tableimport

#endif  // MOVARO_TOOLS_TABLEIMPORT_PHONE_DAT_READER_H_
