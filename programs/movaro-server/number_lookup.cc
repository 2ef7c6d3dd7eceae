#include "programs/movaro-server/number_lookup.h"

#include <array>
#include <optional>

#include "movaro.h"
#include "text/answer.h"
#include "text/phone_number.h"

namespace movaro::server {
namespace {

// Returns `text` as UTF-8 that the output may hold: itself when ASCII, else converted into
// `shown` with what is not valid replaced.
std::string_view Show(const text::Converter& converter, std::string_view text, std::string& shown) {
  if (text::IsAscii(text)) return text;
  converter.Append(text, shown);
  return shown;
}

}  // namespace

NumberLookup::NumberLookup()
    : to_gbk_(text::Charset::kUtf8, text::Charset::kGbk, text::Replacement::kFail),
      show_number_(text::Charset::kUtf8, text::Charset::kUtf8,
                   text::Replacement::kReplacementCharacter),
      show_key_(text::Charset::kGbk, text::Charset::kUtf8,
                text::Replacement::kReplacementCharacter) {}

const char* NumberLookup::Check(std::string_view number, std::string& key) const {
  if (number.size() > kMaxNumberLength) return "longer than 1024 bytes";
  if (number.find('\0') != std::string_view::npos) return "holds a NUL byte";
  if (text::IsBareMobileNumber(number)) {
    key.assign(number);
    return nullptr;
  }
  if (std::optional<std::string> normal = text::NormalizeMobileNumber(number)) {
    key = std::move(*normal);
    return nullptr;
  }
  key.clear();
  switch (to_gbk_.Append(number, key)) {
    case text::ConversionProblem::kNone:
      return nullptr;
    case text::ConversionProblem::kInvalidInput:
      return "not valid UTF-8";
    case text::ConversionProblem::kUnencodable:
      return "holds a character that GBK cannot encode";
  }
  return "cannot be looked up";
}

void NumberLookup::Append(std::string_view number, const std::string* key,
                          text::ResultWriter& writer, std::string& out) const {
  std::string shown_number;
  std::string shown_key;
  std::array<char, MOVARO_MAX_ANSWER + 1> answer{};
  std::optional<text::AnswerFields> fields;
  std::string_view prefix;
  if (key != nullptr) {
    zhm(key->c_str(), answer.data());
    const std::string_view written(answer.data());
    if (!written.empty()) {
      fields = text::CutAnswer(written);
      if (fields) {
        prefix = Show(show_key_, std::string_view(*key).substr(0, MOVARO_KEY_LENGTH), shown_key);
      }
    }
  }
  writer.AppendStart(Show(show_number_, number, shown_number), prefix, out);
  // The fields are GBK; the writer's JSON, and every format of this server, is UTF-8.
  if (!fields) {
    writer.AppendFields(nullptr, out);
    return;
  }
  std::array<std::string, 4> converted;
  text::AnswerFields utf8;
  for (std::size_t i = 0; i < converted.size(); ++i) {
    utf8[i] = Show(show_key_, (*fields)[i], converted[i]);
  }
  writer.AppendFields(&utf8, out);
}

}  // namespace movaro::server
