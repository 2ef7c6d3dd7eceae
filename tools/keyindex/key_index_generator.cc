#include "tools/keyindex/key_index_generator.h"

#include <utility>
#include <vector>

#include "lookup/key_index.h"
#include "movaro.h"

namespace movaro::keyindex {
namespace {

constexpr std::size_t kValuesPerLine = 16;

bool IsDigit(char byte) { return byte >= '0' && byte <= '9'; }

// Returns how far the scan by characters moves on from `byte`.
std::size_t Step(char byte) { return static_cast<unsigned char>(byte) >= 0x80 ? 2 : 1; }

// Appends `bytes` as the inside of a C++ string literal: printable ASCII as it is, every
// other byte as a three-digit octal escape, which no following digit can extend.
void AppendEscaped(std::string& out, std::string_view bytes) {
  for (const char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    if (value >= 0x20 && value < 0x7F && byte != '"' && byte != '\\' && byte != '?') {
      out += byte;
    } else {
      out += '\\';
      out += static_cast<char>('0' + (value >> 6));
      out += static_cast<char>('0' + (value >> 3 & 7));
      out += static_cast<char>('0' + (value & 7));
    }
  }
}

// Appends `values` as the initializer of a C++ array, kValuesPerLine to a line.
template <typename Value>
void AppendArray(std::string& out, const char* declaration, const std::vector<Value>& values) {
  out += declaration;
  out += " = {";
  for (std::size_t i = 0; i < values.size(); ++i) {
    out += i % kValuesPerLine == 0 ? "\n    " : " ";
    out += std::to_string(values[i]);
    out += ',';
  }
  out += "\n};\n";
}

}  // namespace

KeyPositions ScanKeyPositions(std::string_view table) {
  KeyPositions positions;
  const std::size_t nul = table.find('\0');
  const std::string_view text = table.substr(0, nul);
  positions.file_length = static_cast<std::uint32_t>(table.size());
  positions.table_length = static_cast<std::uint32_t>(text.size());
  for (std::size_t at = 0; at < text.size();) {
    if (at + kKeyLength <= text.size()) {
      std::uint32_t value = 0;
      std::size_t digits = 0;
      while (digits < kKeyLength && IsDigit(text[at + digits])) {
        value = value * 10 + static_cast<std::uint32_t>(text[at + digits] - '0');
        ++digits;
      }
      if (digits == kKeyLength) positions.first.emplace(value, static_cast<std::uint32_t>(at));
    }
    if (at + 1 < text.size()) {
      positions.boundary_pairs.set(static_cast<unsigned char>(text[at]) << 8 |
                                   static_cast<unsigned char>(text[at + 1]));
    }
    if (static_cast<unsigned char>(text[at]) >= 0x80) {
      if (at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) < 0x40) {
        positions.low_bytes_start_characters = false;
      }
      at += 2;
    } else {
      at += 1;
    }
  }
  return positions;
}

std::string LiteralAnswer(std::string_view text, std::size_t position) {
  const std::string_view window =
      position < text.size() ? text.substr(position, kWindowLength) : std::string_view();
  std::string_view line = window;
  for (std::size_t at = 0; at + 2 <= window.size(); at += Step(window[at])) {
    if (window[at] == '\r' && window[at + 1] == '\n') {
      line = window.substr(0, at);
      break;
    }
  }
  // Pieces of the line at ",", as the split makes them: none after a comma that ends it.
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t at = 0; at < line.size();) {
    if (line[at] == ',') {
      pieces.push_back(line.substr(start, at - start));
      start = ++at;
    } else {
      at += Step(line[at]);
    }
  }
  if (start < line.size()) pieces.push_back(line.substr(start));
  const char* const labels[4] = {MOVARO_LABEL_AREA_CODE, MOVARO_LABEL_PROVINCE, MOVARO_LABEL_CITY,
                                 MOVARO_LABEL_CARD_TYPE};
  std::string answer;
  for (std::size_t field = 0; field < 4; ++field) {
    answer += labels[field];
    if (field + 1 < pieces.size()) answer += pieces[field + 1];
    answer += "\r\n";
  }
  return answer;
}

std::string IndexSource(const KeyPositions& positions, std::string_view table,
                        std::string_view source) {
  const std::string_view text = table.substr(0, positions.table_length);
  // Slot 0 and answer 0 stand for every key that occurs nowhere.
  std::vector<std::uint16_t> groups(KeyIndex::kGroupCount, 0);
  std::vector<std::uint16_t> ids(KeyIndex::kGroupSize, 0);
  std::vector<std::string> answers = {LiteralAnswer(text, std::string_view::npos)};
  std::map<std::string, std::uint16_t> answer_ids = {{answers[0], 0}};
  bool holds_answers = true;
  for (const auto& [value, position] : positions.first) {
    std::uint16_t& slot = groups[value / KeyIndex::kGroupSize];
    if (slot == 0) {
      slot = static_cast<std::uint16_t>(ids.size() / KeyIndex::kGroupSize);
      ids.resize(ids.size() + KeyIndex::kGroupSize, 0);
    }
    std::string answer = LiteralAnswer(text, position);
    if (answer.size() >= KeyIndex::kAnswerStride) holds_answers = false;
    const auto [found, added] =
        answer_ids.emplace(std::move(answer), static_cast<std::uint16_t>(answers.size()));
    if (added) {
      if (answers.size() == KeyIndex::kMaxAnswers) holds_answers = false;
      answers.push_back(found->first);
    }
    ids[slot * KeyIndex::kGroupSize + value % KeyIndex::kGroupSize] = found->second;
  }
  if (!holds_answers) {
    groups.assign(KeyIndex::kGroupCount, 0);
    ids.assign(KeyIndex::kGroupSize, 0);
    answers.resize(1);
  }
  std::vector<unsigned> lengths;
  for (const std::string& answer : answers) lengths.push_back(answer.size());

  std::vector<unsigned> pairs(positions.boundary_pairs.size() / 8, 0);
  for (std::size_t pair = 0; pair < positions.boundary_pairs.size(); ++pair) {
    if (positions.boundary_pairs[pair]) pairs[pair / 8] |= 1u << (pair % 8);
  }

  std::string out;
  out += "// Generated by keyindex from ";
  out += source;
  out += ": generated, do not edit.\n\n";
  out += "#include \"lookup/key_index.h\"\n\nnamespace movaro {\nnamespace {\n\n";
  AppendArray(out, "constexpr std::uint16_t kGroups[KeyIndex::kGroupCount]", groups);
  out += '\n';
  AppendArray(out, "constexpr std::uint16_t kAnswerIds[]", ids);
  out += "\nalignas(64) constexpr char kAnswers[][KeyIndex::kAnswerStride] = {";
  for (const std::string& answer : answers) {
    out += "\n    \"";
    AppendEscaped(out, answer);
    out += "\",";
  }
  out += "\n};\n\n";
  AppendArray(out, "constexpr std::uint8_t kAnswerLengths[]", lengths);
  out += '\n';
  AppendArray(out, "constexpr std::uint8_t kBoundaryPairs[65536 / 8]", pairs);
  out += "\nconstexpr KeyIndex kIndex = {";
  out += std::to_string(positions.file_length);
  out += ", ";
  out += std::to_string(positions.table_length);
  out += positions.low_bytes_start_characters ? ", true" : ", false";
  out += holds_answers ? ", true" : ", false";
  out +=
      ",\n                             kGroups, kAnswerIds, kAnswers, kAnswerLengths, "
      "kBoundaryPairs};\n\n}  // namespace\n\n";
  out += "const KeyIndex& EmbeddedKeyIndex() { return kIndex; }\n\n}  // namespace movaro\n";
  return out;
}

}  // namespace movaro::keyindex
