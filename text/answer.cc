#include "text/answer.h"

namespace movaro::text {

std::optional<AnswerFields> CutAnswer(std::string_view answer) {
  constexpr std::string_view kLineEnd = "\r\n";
  AnswerFields fields;
  for (std::size_t i = 0; i < kAnswerLabels.size(); ++i) {
    if (!answer.starts_with(kAnswerLabels[i])) return std::nullopt;
    answer.remove_prefix(kAnswerLabels[i].size());
    // No byte of a GBK character is CR, so the first CR LF ends the field.
    const std::size_t end = answer.find(kLineEnd);
    if (end == std::string_view::npos) return std::nullopt;
    fields[i] = answer.substr(0, end);
    answer.remove_prefix(end + kLineEnd.size());
  }
  if (!answer.empty()) return std::nullopt;
  return fields;
}

}  // namespace movaro::text
