#include "programs/movaro/table_dump.h"

#include "text/answer.h"
#include "text/field_memo.h"
#include "text/table_walk.h"

namespace movaro::tool {
namespace {

// Output is handed on once it holds this much.
constexpr std::size_t kWriteSize = 1 << 16;

}  // namespace

bool DumpTable(LookupFunction lookup, text::ResultWriter& writer, bool header,
               const std::function<bool(std::string_view)>& write) {
  text::FieldMemo memo(writer.text_encoding());
  std::string out;
  out.reserve(kWriteSize + 1024);
  if (header) writer.AppendRecordHeader(out);
  const bool walked =
      text::WalkTable(lookup, [&](std::string_view prefix, text::AnswerFields fields) {
        for (std::string_view& field : fields) field = memo.Convert(field);
        writer.AppendRecord(prefix, fields, out);
        if (out.size() < kWriteSize) return true;
        const bool written = write(out);
        out.clear();
        return written;
      });
  return walked && write(out);
}

}  // namespace movaro::tool
