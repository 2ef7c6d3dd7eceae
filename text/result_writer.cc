#include "text/result_writer.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "movaro.h"
#include "text/carrier.h"

namespace movaro::text {
namespace {

constexpr std::array<const char*, 7> kColumns = {"number", "prefix",    "area_code", "province",
                                                 "city",   "card_type", "carrier"};

// Returns whether a field may need an escape in TSV: whether it holds a byte that is a
// backslash, tab, LF, CR or NUL. Written without branches, the check runs at memory speed.
bool MayNeedTsvEscape(std::string_view field) {
  bool found = false;
  for (const char c : field) {
    found |= (c == '\\') | (c == '\t') | (c == '\n') | (c == '\r') | (c == '\0');
  }
  return found;
}

// Appends a TSV field, with backslash, tab, LF, CR and NUL written as \\, \t, \n, \r and \0,
// so that no control byte that tools downstream cut at reaches them. In GBK the
// second byte of a character may be a backslash, so the scan steps over whole characters.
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

// Appends the text of a CSV field with its quotes doubled and each NUL byte, which RFC 4180
// has no way to write, as `nul`.
void AppendCsvText(std::string_view field, std::string_view nul, std::string& out) {
  for (const char c : field) {
    if (c == '\0') {
      out += nul;
      continue;
    }
    if (c == '"') out += '"';
    out += c;
  }
}

// Appends a CSV field as RFC 4180 has it: quoted when it holds a comma, a quote, CR or LF. No
// byte of a GBK or UTF-8 character other than ASCII is one of them.
void AppendCsvField(std::string_view field, std::string_view nul, std::string& out) {
  bool quoted = false;
  bool nuls = false;
  for (const char c : field) {
    quoted |= (c == ',') | (c == '"') | (c == '\r') | (c == '\n');
    nuls |= c == '\0';
  }
  if (!quoted && !nuls) {
    out += field;
    return;
  }
  if (quoted) out += '"';
  AppendCsvText(field, nul, out);
  if (quoted) out += '"';
}

// Returns whether JSON takes `text` as it is between its quotes.
bool IsPlainJson(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; });
}

// Appends a JSON string: the text quoted and escaped by the JSON library, with every character
// beyond ASCII escaped as well when ascii is set.
void AppendJsonString(std::string_view text, bool ascii, std::string& out) {
  // Numbers and keys are nearly always printable ASCII without quotes or backslashes, which
  // JSON takes as they are; the library's copy and allocation would cost more than the rest.
  if (IsPlainJson(text)) {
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
      text_encoding_(format == Format::kJson ? Encoding::kUtf8 : encoding),
      csv_nul_(encoding == Encoding::kGbk ? "?" : "\xEF\xBF\xBD") {
  const text::Converter converter(text::Charset::kGbk, text_encoding_,
                                  text::Replacement::kReplacementCharacter);
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    converter.Append(text::kAnswerLabels[i], labels_[i]);
  }
}

void ResultWriter::AppendHeader(std::string& out) const { AppendColumnNames(0, out); }

void ResultWriter::AppendRecordHeader(std::string& out) const { AppendColumnNames(1, out); }

void ResultWriter::AppendColumnNames(std::size_t first, std::string& out) const {
  if (format_ != Format::kTsv && format_ != Format::kCsv) return;
  const char separator = format_ == Format::kTsv ? '\t' : ',';
  for (std::size_t column = first; column < kColumns.size(); ++column) {
    if (column != first) out += separator;
    out += kColumns[column];
  }
  out += line_end_;
}

void ResultWriter::AppendRecord(std::string_view prefix, const text::AnswerFields& fields,
                                std::string& out) const {
  constexpr std::size_t kFirst = 1;
  AppendColumn(kFirst, prefix, out, kFirst);
  for (std::size_t i = 0; i < fields.size(); ++i) AppendColumn(2 + i, fields[i], out, kFirst);
  AppendColumn(6, CarrierWord(fields[kCardType], text_encoding_), out, kFirst);
  if (format_ == Format::kJson) out += '}';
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

void ResultWriter::AppendNumberStart(std::string& out) {
  switch (format_) {
    case Format::kText:
      AppendStart("", "", out);
      break;
    case Format::kTsv:
      break;
    case Format::kCsv:
      out += '"';
      break;
    case Format::kJson:
      out += "{\"number\":\"";
      break;
  }
}

void ResultWriter::AppendNumberPiece(std::string_view piece, std::string& out) const {
  switch (format_) {
    case Format::kText:
      break;
    case Format::kTsv:
      AppendTsvField(piece, text_encoding_ == Encoding::kGbk, out);
      break;
    case Format::kCsv:
      AppendCsvText(piece, csv_nul_, out);
      break;
    case Format::kJson: {
      if (IsPlainJson(piece)) {
        out += piece;
        break;
      }
      // The pieces are whole characters, so their escapes are those of the whole text.
      const std::string quoted = nlohmann::json(piece).dump(
          -1, ' ', encoding_ == Encoding::kGbk, nlohmann::json::error_handler_t::replace);
      out.append(quoted, 1, quoted.size() - 2);
      break;
    }
  }
}

void ResultWriter::AppendNumberEnd(std::string& out) const {
  switch (format_) {
    case Format::kText:
      return;
    case Format::kTsv:
      break;
    case Format::kCsv:
    case Format::kJson:
      out += '"';
      break;
  }
  AppendColumn(1, "", out);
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
  AppendColumn(6, fields != nullptr ? CarrierWord((*fields)[kCardType], text_encoding_) : "", out);
  if (format_ == Format::kJson) out += '}';
  out += line_end_;
}

void ResultWriter::AppendColumn(std::size_t column, std::string_view value, std::string& out,
                                std::size_t first) const {
  switch (format_) {
    case Format::kTsv:
      if (column > first) out += '\t';
      AppendTsvField(value, text_encoding_ == Encoding::kGbk, out);
      break;
    case Format::kCsv:
      if (column > first) out += ',';
      AppendCsvField(value, csv_nul_, out);
      break;
    case Format::kJson:
      out += column > first ? ",\"" : "{\"";
      out += kColumns[column];
      out += "\":";
      AppendJsonString(value, encoding_ == Encoding::kGbk, out);
      break;
    case Format::kText:
      break;
  }
}

}  // namespace movaro::text
