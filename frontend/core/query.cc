#include "frontend/core/query.h"

#include "text/encoding.h"

namespace telvane::core {

std::string QueryBuffer(LibraryBinding& library, const std::string& gbk_number) {
  // The string's own terminator is the NUL behind the 100 spaces.
  std::string buffer = movaro::text::ToGbk(std::string(kAnswerBufferSize, ' '));
  library.Zhm(gbk_number.c_str(), buffer.data());
  return buffer;
}

std::string QueryAnswer(LibraryBinding& library, std::string_view number) {
  // All 100 bytes are converted and only then trimmed: whatever zhm left behind its answer
  // shows, as the rule of the buffer wants, and no byte of it is skipped unseen.
  return std::string(
      TrimSpaces(movaro::text::FromGbk(QueryBuffer(library, movaro::text::ToGbk(number)))));
}

std::string_view TrimSpaces(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(' ') + 1 - begin);
}

}  // namespace telvane::core
