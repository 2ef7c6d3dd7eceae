// movaro --dump: every record of the library's table, found through zhm alone.
#ifndef MOVARO_PROGRAMS_MOVARO_TABLE_DUMP_H_
#define MOVARO_PROGRAMS_MOVARO_TABLE_DUMP_H_

#include <functional>
#include <string>
#include <string_view>

#include "programs/movaro/lookup_function.h"
#include "text/result_writer.h"

namespace movaro::tool {

// Writes the records of the table that `lookup` answers from, in the order of their prefixes,
// with `writer` (its header line first when `header` is set): each seven-digit key from 0000000
// to 9999999 is looked up, and every key with an answer whose fields are not empty is one
// record. The output goes to `write` in pieces of whole lines; returns false as soon as
// `write` does.
bool DumpTable(LookupFunction lookup, text::ResultWriter& writer, bool header,
               const std::function<bool(std::string_view)>& write);

}  // namespace movaro::tool

#endif  // MOVARO_PROGRAMS_MOVARO_TABLE_DUMP_H_
