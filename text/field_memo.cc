#include "text/field_memo.h"

#include <utility>

namespace movaro::text {

FieldMemo::FieldMemo(Charset to)
    : converter_(Charset::kGbk, to, Replacement::kReplacementCharacter) {}

std::string_view FieldMemo::Convert(std::string_view gbk) {
  auto found = converted_.find(gbk);
  if (found == converted_.end()) {
    std::string out;
    converter_.Append(gbk, out);
    found = converted_.emplace(std::string(gbk), std::move(out)).first;
  }
  return found->second;
}

}  // namespace movaro::text
