#include "programs/movaro-server/number_lookup.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "movaro.h"
#include "text/answer.h"
#include "text/number_key.h"
#include "text/phone_number.h"

namespace movaro::server {
namespace {

// Returns the place of the bare `key`'s entry in a by_prefix.
std::uint32_t PrefixIndex(std::string_view key) { return *text::MobilePrefixIndex(key); }

}  // namespace

NumberLookup::NumberLookup()
    : to_gbk_(text::Charset::kUtf8, text::Charset::kGbk, text::Replacement::kFail),
      show_number_(text::Charset::kUtf8, text::Charset::kUtf8,
                   text::Replacement::kReplacementCharacter),
      show_key_(text::Charset::kGbk, text::Charset::kUtf8,
                text::Replacement::kReplacementCharacter) {}

const char* NumberLookup::Check(std::string_view number, std::string& key) const {
  // The tool's own rules and words, so that both refuse the same numbers alike.
  if (const char* problem = text::NumberBytesProblem(number)) return problem;
  return text::DescribeKeyProblem(text::MakeNumberKey(number, to_gbk_, key));
}

void NumberLookup::AppendHeader(text::Format format, std::string& out) {
  OutputOf(format).writer.AppendHeader(out);
}

NumberLookup::Output& NumberLookup::OutputOf(text::Format format) {
  switch (format) {
    case text::Format::kCsv:
      return csv_;
    case text::Format::kTsv:
      return tsv_;
    default:
      return json_;
  }
}

std::uint32_t NumberLookup::Look(const char* key, Output& output) {
  std::array<char, MOVARO_MAX_ANSWER + 1> buffer{};
  zhm(key, buffer.data());
  const std::string_view answer(buffer.data());
  const auto found = output.places.find(answer);
  if (found != output.places.end()) return found->second;
  // Answers that the table cannot give (a key found inside a record) could fill the memo
  // without end: it starts again once it has grown past any table's count of answers.
  constexpr std::size_t kMostRests = 1 << 16;
  if (output.rests.size() >= kMostRests) {
    output.places.clear();
    output.rests.clear();
    output.texts.clear();
    std::fill(output.by_prefix.begin(), output.by_prefix.end(), 0);
  }
  Rest rest;
  rest.offset = static_cast<std::uint32_t>(output.texts.size());
  const std::optional<text::AnswerFields> fields =
      answer.empty() ? std::nullopt : text::CutAnswer(answer);
  if (!fields) {
    output.writer.AppendFields(nullptr, output.texts);
  } else {
    // The fields are GBK; every format of this server is UTF-8.
    std::array<std::string, 4> converted;
    text::AnswerFields utf8;
    for (std::size_t i = 0; i < converted.size(); ++i) {
      utf8[i] = text::Converted(show_key_, (*fields)[i], converted[i]);
    }
    output.writer.AppendFields(&utf8, output.texts);
    rest.answered = true;
  }
  rest.size = static_cast<std::uint32_t>(output.texts.size() - rest.offset);
  const auto place = static_cast<std::uint32_t>(output.rests.size());
  output.rests.push_back(std::move(rest));
  output.places.emplace(std::string(answer), place);
  return place;
}

std::uint32_t NumberLookup::LookBare(std::string_view key, Output& output) {
  if (output.by_prefix.empty()) output.by_prefix.resize(text::kMobilePrefixes);
  std::uint32_t& known = output.by_prefix[PrefixIndex(key)];
  if (known == 0) {
    std::array<char, text::kBareMobileLength + 1> terminated{};
    std::memcpy(terminated.data(), key.data(), text::kBareMobileLength);
    known = Look(terminated.data(), output) + 1;
  }
  return known - 1;
}

void NumberLookup::AppendBare(std::string_view number, Output& output, std::string& out) {
  const Rest& rest = output.rests[LookBare(number, output)];
  if (rest.answered) {
    // Eleven digits, which need no escape in any format.
    std::array<char, text::ResultWriter::kBareStartRoom> start;
    const char* end = output.writer.WriteBareStart(number.data(), start.data());
    out.append(start.data(), static_cast<std::size_t>(end - start.data()));
  } else {
    output.writer.AppendStart(number, "", out);
  }
  out += output.Text(rest);
}

void NumberLookup::AppendBatch(std::span<const std::string_view> numbers, text::Format format,
                               bool json_array, std::string& out) {
  Output& output = OutputOf(format);
  if (output.by_prefix.empty()) output.by_prefix.resize(text::kMobilePrefixes);
  if (json_array) out += '[';
  // How many numbers ahead the entries by prefix are asked for, about as many as the processor
  // fetches from memory at once: without, the batch waited for each number's entry in turn.
  constexpr std::size_t kAhead = 8;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (i + kAhead < numbers.size() && text::IsBareMobileNumber(numbers[i + kAhead])) {
      __builtin_prefetch(&output.by_prefix[PrefixIndex(numbers[i + kAhead])]);
    }
    const std::string_view number = numbers[i];
    if (text::IsBareMobileNumber(number)) {
      AppendBare(number, output, out);
    } else {
      const bool usable = Check(number, key_) == nullptr;
      Append(number, usable ? &key_ : nullptr, format, out);
    }
    if (json_array) {
      // The writer ends each object with a line end; the array holds them one a line.
      out.back() = i + 1 < numbers.size() ? ',' : ']';
      out += '\n';
    }
  }
  if (json_array && numbers.empty()) out += "]\n";
}

void NumberLookup::Append(std::string_view number, const std::string* key, text::Format format,
                          std::string& out) {
  Output& output = OutputOf(format);
  if (key == nullptr) {
    std::string shown_number;
    output.writer.AppendStart(text::Converted(show_number_, number, shown_number), "", out);
    output.writer.AppendFields(nullptr, out);
    return;
  }
  if (number == *key && text::IsBareMobileNumber(number)) return AppendBare(number, output, out);
  const Rest& rest = output.rests[text::IsBareMobileNumber(*key) ? LookBare(*key, output)
                                                                 : Look(key->c_str(), output)];
  std::string shown_number;
  std::string shown_key;
  const std::string_view prefix =
      rest.answered ? text::Converted(
                          show_key_, std::string_view(*key).substr(0, MOVARO_KEY_LENGTH), shown_key)
                    : std::string_view();
  output.writer.AppendStart(text::Converted(show_number_, number, shown_number), prefix, out);
  out += output.Text(rest);
}

}  // namespace movaro::server
