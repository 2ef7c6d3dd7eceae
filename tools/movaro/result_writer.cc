#include "tools/movaro/result_writer.h"

#include <nlohmann/json.hpp>

#include "tools/movaro/encoding.h"

namespace movaro::cli {
namespace {

constexpr std::string_view kAnswerLineEnd = "\r\n";
constexpr std::array<const char*, 6> kColumns = {"number",   "prefix", "area_code",
                                                 "province", "city",   "card_type"};

// Returns the six columns of a record.
std::array<std::string_view, 6> Columns(const Result& result) {
  return {result.number,    result.prefix,    result.fields[0],
          result.fields[1], result.fields[2], result.fields[3]};
}

// Appends a TSV field, with backslash, tab, LF and CR written as \\, \t, \n and \r. In GBK the
// second byte of a character may be a backslash, so the scan steps over whole characters.
void AppendTsvField(std::string_view field, bool gbk, std::string& out) {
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
      default:
        out += c;
    }
  }
}

// Appends a CSV field as RFC 4180 has it: quoted, with its quotes doubled, when it holds a
// comma, a quote, CR or LF. No byte of a GBK or UTF-8 character other than ASCII is one of them.
void AppendCsvField(std::string_view field, std::string& out) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += field;
    return;
  }
  out += '"';
  for (const char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace

ResultWriter::ResultWriter(Format format, Encoding encoding)
    : format_(format),
      encoding_(encoding),
      text_encoding_(format == Format::kJson ? Encoding::kUtf8 : encoding) {
  const GbkToUtf8 converter;
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    if (text_encoding_ == Encoding::kGbk) {
      labels_[i] = kAnswerLabels[i];
    } else {
      converter.Append(kAnswerLabels[i], labels_[i]);
    }
  }
}

void ResultWriter::AppendHeader(std::string& out) const {
  if (format_ != Format::kTsv && format_ != Format::kCsv) return;
  const char separator = format_ == Format::kTsv ? '\t' : ',';
  for (const char* column : kColumns) {
    if (column != kColumns.front()) out += separator;
    out += column;
  }
  out += '\n';
}

void ResultWriter::Append(const Result& result, std::string& out) {
  switch (format_) {
    case Format::kText:
      AppendText(result, out);
      break;
    case Format::kTsv:
      AppendTsv(result, out);
      break;
    case Format::kCsv:
      AppendCsv(result, out);
      break;
    case Format::kJson:
      AppendJson(result, out);
      break;
  }
}

void ResultWriter::AppendText(const Result& result, std::string& out) {
  // Answers are separated by an empty line, so that each number keeps its place even when its
  // answer is empty.
  if (!first_) out += kAnswerLineEnd;
  first_ = false;
  if (!result.answered) return;
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    out += labels_[i];
    out += result.fields[i];
    out += kAnswerLineEnd;
  }
}

void ResultWriter::AppendTsv(const Result& result, std::string& out) const {
  const bool gbk = text_encoding_ == Encoding::kGbk;
  bool first = true;
  for (const std::string_view column : Columns(result)) {
    if (!first) out += '\t';
    first = false;
    AppendTsvField(column, gbk, out);
  }
  out += '\n';
}

void ResultWriter::AppendCsv(const Result& result, std::string& out) const {
  bool first = true;
  for (const std::string_view column : Columns(result)) {
    if (!first) out += ',';
    first = false;
    AppendCsvField(column, out);
  }
  out += '\n';
}

void ResultWriter::AppendJson(const Result& result, std::string& out) const {
  nlohmann::ordered_json record = nlohmann::ordered_json::object();
  const auto columns = Columns(result);
  for (std::size_t i = 0; i < columns.size(); ++i) record[kColumns[i]] = columns[i];
  out += record.dump(-1, ' ', encoding_ == Encoding::kGbk,
                     nlohmann::ordered_json::error_handler_t::replace);
  out += '\n';
}

}  // namespace movaro::cli
