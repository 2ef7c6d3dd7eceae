#include "programs/movaro/answer_memo.h"

#include <array>
#include <optional>

#include "text/answer.h"

namespace movaro::cli {

AnswerMemo::AnswerMemo(const ResultWriter& writer, std::size_t max_entries)
    : writer_(writer),
      max_entries_(max_entries),
      converter_(text::Charset::kGbk, writer.text_encoding(),
                 text::Replacement::kReplacementCharacter) {}

const std::string* AnswerMemo::Find(std::string_view answer) {
  if (const auto known = outputs_.find(answer); known != outputs_.end()) return &known->second;
  std::optional<text::AnswerFields> fields = text::CutAnswer(answer);
  if (!fields) return nullptr;
  std::array<std::string, 4> converted;
  for (std::size_t i = 0; i < converted.size(); ++i) {
    converter_.Append((*fields)[i], converted[i]);
    (*fields)[i] = converted[i];
  }
  std::string output;
  writer_.AppendFields(&*fields, output);
  if (outputs_.size() >= max_entries_) outputs_.clear();
  return &outputs_.emplace(answer, std::move(output)).first->second;
}

}  // namespace movaro::cli
