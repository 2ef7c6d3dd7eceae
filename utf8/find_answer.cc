#include "utf8/find_answer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "text/answer.h"
#include "text/carrier.h"
#include "text/number_key.h"

namespace movaro::utf8 {
namespace {

// Copies `text` (valid UTF-8) into `field` with its NUL: the whole of it, or as many whole
// characters as fit, for the fields of a table of one's own that are too long.
template <std::size_t N>
void CopyField(std::string_view text, char (&field)[N]) {
  std::size_t size = std::min(text.size(), N - 1);
  // A byte 10xxxxxx continues a character; the cut goes before the character it belongs to.
  if (size < text.size()) {
    while (size > 0 && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80) --size;
  }
  // An empty view may have no data at all, which memcpy may not be given.
  if (size > 0) std::memcpy(field, text.data(), size);
  field[size] = '\0';
}

}  // namespace

int FindAnswer(const char* number, ZhmFunction zhm, Workspace& workspace,
               movaro_answer& answer) noexcept {
  answer = movaro_answer{};
  const std::string_view written = number != nullptr ? number : "";
  if (written.size() > text::kMaxNumberLength || zhm == nullptr) return -1;

  std::string key;
  if (text::MakeNumberKey(written, workspace.to_gbk, key) != text::ConversionProblem::kNone) {
    return -1;
  }
  const std::string_view prefix = std::string_view(key).substr(0, MOVARO_KEY_LENGTH);
  // The prefix is shown as the bytes looked up, which only ASCII keeps in UTF-8 within its
  // seven bytes; every prefix of a table is digits.
  if (!text::IsAscii(prefix)) return -1;

  // zhm writes no NUL: the buffer starts as zeros and has room for one behind any answer.
  std::array<char, MOVARO_MAX_ANSWER + 1> buffer{};
  zhm(key.c_str(), buffer.data());
  const std::string_view written_answer(buffer.data());
  // A number shorter than the key gets the empty answer, and no prefix was looked up.
  if (written_answer.empty()) return 0;
  if (const auto known = workspace.memo.find(written_answer); known != workspace.memo.end()) {
    answer = known->second;
    CopyField(prefix, answer.prefix);
    return 1;
  }
  const std::optional<text::AnswerFields> fields = text::CutAnswer(written_answer);
  if (!fields) return -1;
  CopyField(prefix, answer.prefix);
  if (std::all_of(fields->begin(), fields->end(), [](std::string_view f) { return f.empty(); })) {
    return 0;
  }

  movaro_answer converted{};
  std::string field;
  const auto convert = [&](std::size_t index) -> std::string_view {
    field.clear();
    workspace.from_gbk.Append((*fields)[index], field);
    return field;
  };
  CopyField(convert(text::kAreaCode), converted.area_code);
  CopyField(convert(text::kProvince), converted.province);
  CopyField(convert(text::kCity), converted.city);
  const std::string_view card_type = convert(text::kCardType);
  CopyField(card_type, converted.card_type);
  CopyField(text::CarrierWord(card_type, text::Charset::kUtf8), converted.carrier);
  if (workspace.memo.size() >= Workspace::kMemoLimit) workspace.memo.clear();
  workspace.memo.emplace(written_answer, converted);
  answer = converted;
  CopyField(prefix, answer.prefix);
  return 1;
}

}  // namespace movaro::utf8
