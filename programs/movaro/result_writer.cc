#include "programs/movaro/result_writer.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace movaro::cli {
namespace {

constexpr std::array<const char*, 6> kColumns = {"number",   "prefix", "area_code",
                                                 "province", "city",   "card_type"};

// Returns whether a field may need an escape in TSV: whether it holds a byte that is a
// backslash, tab, LF, CR or NUL. Written without branches, the check runs at memory speed.
bool MayNeedTsvEscape(std::string_view field) {
  bool found = false;
  for (const char c : field) {
    found |= (c == '\\') | (c == '\t') | (c == '\n') | (c == '\r') | (c == '\0');
  }
  return found;
}

// Appends a TSV field, with backslash, tab, LF, CR and NUL written as \\, \t, \n, \r and \0: a
// raw NUL ends the line for many of the tools that read TSV. In GBK the second byte of a
// character may be a backslash, so the scan steps over whole characters.
void AppendTsvField(std::string_view field, bool gbk, std::string& out) {
  if (!MayNeedTsvEscape(field)) {
    out += field;
    return;
  }
  for (std::size_t i = 0; i < field.size(); ++i) {
    const char c = field[i];
    if (gbk && static_cast<unsigned char>(c) >= 0x81 && i + 1 < field.size()) {
      out += c;
      out += field[++i];
      continue;
    }
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\0':
        out += "\\0";
        break;
      default:
        out += c;
    }
  }
}

// Appends a CSV field as RFC 4180 has it: quoted, with its quotes doubled, when it holds a
// comma, a quote, CR or LF. CSV has no escape, and a raw NUL ends the line for many of the
// tools that read it, so a NUL becomes `replacement`. No byte of a GBK or UTF-8 character other
// than ASCII is one of these.
void AppendCsvField(std::string_view field, std::string_view replacement, std::string& out) {
  const bool quoted = std::any_of(field.begin(), field.end(), [](char c) {
    return c == ',' || c == '"' || c == '\r' || c == '\n';
  });
  if (!quoted && field.find('\0') == std::string_view::npos) {
    out += field;
    return;
  }
  if (quoted) out += '"';
  for (const char c : field) {
    if (c == '\0') {
      out += replacement;
      continue;
    }
    if (c == '"') out += '"';
    out += c;
  }
  if (quoted) out += '"';
}

// Appends a JSON string: the text quoted and escaped by the JSON library, with every character
// beyond ASCII escaped as well when ascii is set.
void AppendJsonString(std::string_view text, bool ascii, std::string& out) {
  // Numbers and keys are nearly always printable ASCII without quotes or backslashes, which
  // JSON takes as they are; the library's copy and allocation would cost more than the rest.
  const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
    return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
  });
  if (plain) {
    out += '"';
    out += text;
    out += '"';
    return;
  }
  out += nlohmann::json(text).dump(-1, ' ', ascii, nlohmann::json::error_handler_t::replace);
}

}  // namespace

ResultWriter::ResultWriter(Format format, Encoding encoding, bool crlf)
    : format_(format),
      encoding_(encoding),
      line_end_(crlf ? "\r\n" : "\n"),
      text_encoding_(format == Format::kJson ? Encoding::kUtf8 : encoding) {
  const text::Converter converter(text::Charset::kGbk, text_encoding_,
                                  text::Replacement::kReplacementCharacter);
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    converter.Append(text::kAnswerLabels[i], labels_[i]);
  }
}

void ResultWriter::AppendHeader(std::string& out) const {
  if (format_ != Format::kTsv && format_ != Format::kCsv) return;
  const char separator = format_ == Format::kTsv ? '\t' : ',';
  for (const char* column : kColumns) {
    if (column != kColumns.front()) out += separator;
    out += column;
  }
  out += line_end_;
}

void ResultWriter::AppendStart(std::string_view number, std::string_view prefix, std::string& out) {
  if (format_ == Format::kText) {
    // Answers are separated by an empty line, so that each number keeps its place even when
    // its answer is empty.
    if (!first_) out += line_end_;
    first_ = false;
    return;
  }
  AppendColumn(0, number, out);
  AppendColumn(1, prefix, out);
}

void ResultWriter::AppendFields(const text::AnswerFields* fields, std::string& out) const {
  if (format_ == Format::kText) {
    if (fields == nullptr) return;
    for (std::size_t i = 0; i < labels_.size(); ++i) {
      out += labels_[i];
      out += (*fields)[i];
      out += line_end_;
    }
    return;
  }
  if (format_ == Format::kJson) {
    const bool found = fields != nullptr && std::any_of(fields->begin(), fields->end(),
                                                        [](auto field) { return !field.empty(); });
    out += found ? ",\"found\":true" : ",\"found\":false";
  }
  for (std::size_t i = 0; i < 4; ++i) {
    AppendColumn(2 + i, fields != nullptr ? (*fields)[i] : std::string_view(), out);
  }
  if (format_ == Format::kJson) out += '}';
  out += line_end_;
}

void ResultWriter::AppendColumn(std::size_t column, std::string_view value,
                                std::string& out) const {
  switch (format_) {
    case Format::kTsv:
      if (column > 0) out += '\t';
      AppendTsvField(value, text_encoding_ == Encoding::kGbk, out);
      break;
    case Format::kCsv:
      if (column > 0) out += ',';
      // U+FFFD, or in GBK, which has no such character, "?", as the conversions have it.
      AppendCsvField(value, text_encoding_ == Encoding::kGbk ? "?" : "\xEF\xBF\xBD", out);
      break;
    case Format::kJson:
      out += column > 0 ? ",\"" : "{\"";
      out += kColumns[column];
      out += "\":";
      AppendJsonString(value, encoding_ == Encoding::kGbk, out);
      break;
    case Format::kText:
      break;
  }
}

}  // namespace movaro::cli
