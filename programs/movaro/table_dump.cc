#include "programs/movaro/table_dump.h"

#include <cstring>

#include "movaro.h"
#include "text/answer.h"
#include "text/field_memo.h"

namespace movaro::tool {
namespace {

// Output is handed on once it holds this much.
constexpr std::size_t kWriteSize = 1 << 16;

// Steps the seven ASCII digits at `key` on to the next number; false after 9999999.
bool NextKey(char* key) {
  for (int i = MOVARO_KEY_LENGTH - 1; i >= 0; --i) {
    if (key[i] != '9') {
      ++key[i];
      return true;
    }
    key[i] = '0';
  }
  return false;
}

}  // namespace

bool DumpTable(LookupFunction lookup, text::ResultWriter& writer, bool header,
               const std::function<bool(std::string_view)>& write) {
  text::FieldMemo memo(writer.text_encoding());
  std::string out;
  out.reserve(kWriteSize + 1024);
  if (header) writer.AppendRecordHeader(out);
  char key[MOVARO_KEY_LENGTH + 1];
  std::memset(key, '0', MOVARO_KEY_LENGTH);
  key[MOVARO_KEY_LENGTH] = '\0';
  char answer[MOVARO_MAX_ANSWER + 1];
  do {
    std::memset(answer, 0, sizeof answer);
    lookup(key, answer);
    // A key that the table lacks has an empty area code, its label's line end right behind the
    // label; every record's fields are all non-empty.
    if (answer[MOVARO_LABEL_LENGTH] == '\r' || answer[0] == '\0') continue;
    std::optional<text::AnswerFields> fields = text::CutAnswer(answer);
    if (!fields) continue;
    for (std::string_view& field : *fields) field = memo.Convert(field);
    writer.AppendRecord(std::string_view(key, MOVARO_KEY_LENGTH), *fields, out);
    if (out.size() >= kWriteSize) {
      if (!write(out)) return false;
      out.clear();
    }
  } while (NextKey(key));
  return write(out);
}

}  // namespace movaro::tool
