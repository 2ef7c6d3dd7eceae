#include "programs/movaro/answerer.h"

#include <array>
#include <cstring>
#include <optional>

#include "movaro.h"
#include "text/phone_number.h"

namespace movaro::cli {
namespace {

const char kLongerThanMax[] = "longer than 1024 bytes";
static_assert(kMaxNumberLength == 1024, "kLongerThanMax names the limit");

// Returns why a number cannot be looked up, or null when it can.
const char* Describe(text::ConversionProblem problem) {
  switch (problem) {
    case text::ConversionProblem::kNone:
      return nullptr;
    case text::ConversionProblem::kInvalidInput:
      return "not valid UTF-8";
    case text::ConversionProblem::kUnencodable:
      return "holds a character that GBK cannot encode";
  }
  return nullptr;
}

// Returns `text` valid in the output's encoding: itself when it is ASCII, otherwise converted
// by `converter` into `shown`.
std::string_view Show(const text::Converter& converter, std::string_view text, std::string& shown) {
  if (text::IsAscii(text)) return text;
  shown.clear();
  converter.Append(text, shown);
  return shown;
}

}  // namespace

Answerer::Answerer(const Options& options, LookupFunction lookup)
    : raw_(options.raw),
      header_(options.header),
      lookup_(lookup),
      writer_(options.format, options.encoding, options.crlf),
      memo_(writer_),
      to_gbk_(text::Charset::kUtf8, text::Charset::kGbk, text::Replacement::kFail),
      // A raw line is bytes of no known encoding; it is shown as far as it is valid in the
      // output's.
      show_number_(options.raw ? writer_.text_encoding() : text::Charset::kUtf8,
                   writer_.text_encoding(), text::Replacement::kReplacementCharacter),
      show_key_(text::Charset::kGbk, writer_.text_encoding(),
                text::Replacement::kReplacementCharacter) {
  writer_.AppendFields(nullptr, no_answer_);
}

void Answerer::AppendHeader(std::string& out) const {
  if (header_) writer_.AppendHeader(out);
}

const char* Answerer::Prepare(std::string_view number) {
  number_ = number;
  if (number.size() > kMaxNumberLength) return kLongerThanMax;
  if (number.find('\0') != std::string_view::npos) return "holds a NUL byte";
  if (raw_ || text::IsBareMobileNumber(number)) {
    key_.assign(number);
    return nullptr;
  }
  if (std::optional<std::string> normal = text::NormalizeMobileNumber(number)) {
    key_ = std::move(*normal);
    return nullptr;
  }
  key_.clear();
  return Describe(to_gbk_.Append(number, key_));
}

const char* Answerer::Answer(std::string& out) {
  std::array<char, MOVARO_MAX_ANSWER + 1> buffer{};
  lookup_(key_.c_str(), buffer.data());
  const std::string_view answer(buffer.data(), strnlen(buffer.data(), MOVARO_MAX_ANSWER));
  const std::string* rest = answer.empty() ? &no_answer_ : memo_.Find(answer);
  if (rest == nullptr) {
    AppendUnanswered(true, out);
    return "the library gave an answer of unknown form";
  }
  std::string_view prefix;
  if (!answer.empty()) {
    prefix = Show(show_key_, std::string_view(key_).substr(0, MOVARO_KEY_LENGTH), shown_key_);
  }
  writer_.AppendStart(Show(show_number_, number_, shown_number_), prefix, out);
  out += *rest;
  return nullptr;
}

void Answerer::AppendUnanswered(bool kept, std::string& out) {
  writer_.AppendStart(kept ? Show(show_number_, number_, shown_number_) : std::string_view(), "",
                      out);
  out += no_answer_;
}

const char* Answerer::AnswerLine(const Line& line, std::string& out) {
  const char* problem = line.too_long ? kLongerThanMax : Prepare(line.text);
  if (problem == nullptr) return Answer(out);
  AppendUnanswered(!line.too_long, out);
  return problem;
}

}  // namespace movaro::cli
