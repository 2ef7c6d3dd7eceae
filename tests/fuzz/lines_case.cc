#include "tests/fuzz/lines_case.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>

#include "lookup/testing/test_bytes.h"
#include "programs/movaro/options.h"
#include "text/carrier.h"
#include "text/encoding.h"

namespace movaro::fuzz {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::array<const char*, 4> kFormatNames = {"text", "tsv", "csv", "json"};
constexpr std::array<const char*, 7> kColumns = {"number", "prefix",    "area_code", "province",
                                                 "city",   "card_type", "carrier"};

bool Recorded(text::Format format) { return format != text::Format::kText; }

// Returns the header line of tsv or csv, without its end.
std::string Header(char separator) {
  std::string header;
  for (const char* column : kColumns) {
    if (!header.empty()) header += separator;
    header += column;
  }
  return header;
}

// Returns a printable form of the start of `bytes` for a finding's message.
std::string Printable(std::string_view bytes) { return testing::Printable(bytes.substr(0, 200)); }

// Returns the field of a tsv record with its escapes undone, or nothing when it holds a
// backslash that begins no escape. GBK characters are stepped over whole, as the writer does,
// since their second byte may be a backslash.
std::optional<std::string> UnescapeTsv(std::string_view field, bool gbk) {
  std::string text;
  for (std::size_t i = 0; i < field.size(); ++i) {
    const char c = field[i];
    // In GBK the bytes 81 5C are one character, so the 5C must not be taken for an escape. A lead
    // byte at the very end has no partner and is copied as it is.
    if (gbk && static_cast<unsigned char>(c) >= 0x81 && i + 1 < field.size()) {
      text += c;
      text += field[++i];
      continue;
    }
    if (c != '\\') {
      text += c;
      continue;
    }
    // A backslash as the last byte has nothing left to escape.
    if (++i == field.size()) return std::nullopt;
    switch (field[i]) {
      case '\\':
        text += '\\';
        break;
      case 't':
        text += '\t';
        break;
      case 'n':
        text += '\n';
        break;
      case 'r':
        text += '\r';
        break;
      case '0':
        text += '\0';
        break;
      default:
        return std::nullopt;
    }
  }
  return text;
}

// Returns the fields of a csv record with their quotes undone, or nothing when its quotes are
// not as RFC 4180 has them.
std::optional<std::vector<std::string>> SplitCsvFields(std::string_view record) {
  std::vector<std::string> fields(1);
  std::size_t i = 0;
  for (;;) {
    if (i < record.size() && record[i] == '"') {
      for (++i;; ++i) {
        if (i == record.size()) return std::nullopt;
        if (record[i] != '"') {
          fields.back() += record[i];
          continue;
        }
        if (i + 1 < record.size() && record[i + 1] == '"') {
          fields.back() += '"';
          ++i;
          continue;
        }
        ++i;
        break;
      }
      if (i < record.size() && record[i] != ',') return std::nullopt;
    } else {
      while (i < record.size() && record[i] != ',') {
        if (record[i] == '"') return std::nullopt;
        fields.back() += record[i];
        ++i;
      }
    }
    if (i == record.size()) return fields;
    fields.emplace_back();
    ++i;
  }
}

// Returns whether `carrier` is the word that `card_type`, both in `encoding`, names.
bool IsCarrierOf(std::string_view carrier, std::string_view card_type, text::Encoding encoding) {
  return carrier == text::CarrierWord(card_type, encoding);
}

// Returns what is wrong with `record`, the result of `line`, or nothing. `shown` is the line as
// the number column must show it.
std::optional<std::string> CheckRecord(const LinesCase& c, std::string_view record,
                                       const std::string& shown) {
  switch (c.format) {
    case text::Format::kTsv: {
      if (std::count(record.begin(), record.end(), '\t') != 6) return "not seven tsv fields";
      const bool gbk = c.encoding == text::Encoding::kGbk;
      const auto number = UnescapeTsv(record.substr(0, record.find('\t')), gbk);
      if (!number) return "a tsv number with a backslash that begins no escape";
      if (*number != shown) return "the number column is not the line as written";
      const std::size_t carrier_start = record.rfind('\t');
      const std::size_t card_type_start = record.rfind('\t', carrier_start - 1);
      const auto card_type =
          UnescapeTsv(record.substr(card_type_start + 1, carrier_start - card_type_start - 1), gbk);
      const auto carrier = UnescapeTsv(record.substr(carrier_start + 1), gbk);
      if (!card_type || !carrier) return "a tsv field with a backslash that begins no escape";
      if (!IsCarrierOf(*carrier, *card_type, c.encoding)) {
        return "the carrier is not the word that the card type names";
      }
      return std::nullopt;
    }
    case text::Format::kCsv: {
      const auto fields = SplitCsvFields(record);
      if (!fields || fields->size() != kColumns.size()) return "not seven csv fields";
      if (!IsCarrierOf((*fields)[6], (*fields)[5], c.encoding)) {
        return "the carrier is not the word that the card type names";
      }
      return std::nullopt;
    }
    case text::Format::kJson: {
      const nlohmann::json object =
          nlohmann::json::parse(record.begin(), record.end(), nullptr, false);
      if (!object.is_object() || object.size() != kColumns.size() + 1) {
        return "not a json object of eight members";
      }
      for (const char* column : kColumns) {
        if (!object.contains(column) || !object[column].is_string()) {
          return std::string("no string member ") + column;
        }
      }
      if (!object.contains("found") || !object["found"].is_boolean()) return "no member found";
      if (object["number"].get<std::string>() != shown) {
        return "the number member is not the line as written";
      }
      if (!IsCarrierOf(object["carrier"].get<std::string>(), object["card_type"].get<std::string>(),
                       text::Encoding::kUtf8)) {
        return "the carrier is not the word that the card type names";
      }
      return std::nullopt;
    }
    case text::Format::kText:
      break;
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::string> LinesCase::Arguments(unsigned threads) const {
  std::vector<std::string> args = {
      "--no-progress", std::string("--format=") + kFormatNames[static_cast<std::size_t>(format)]};
  if (encoding == text::Encoding::kGbk) args.push_back("--encoding=gbk");
  if (raw) args.push_back("--raw");
  if (crlf) args.push_back("--crlf");
  if (!header) args.push_back("--no-header");
  if (threads != 1) args.push_back("--jobs=" + std::to_string(threads));
  return args;
}

std::optional<LinesCase> DecodeLinesCase(std::string_view bytes) {
  if (bytes.size() < 2) return std::nullopt;
  const auto choice = static_cast<unsigned char>(bytes[0]);
  LinesCase c;
  c.format = static_cast<text::Format>(choice & 3);
  c.encoding = (choice & 4) != 0 ? text::Encoding::kGbk : text::Encoding::kUtf8;
  c.raw = (choice & 8) != 0;
  c.crlf = (choice & 16) != 0;
  c.header = (choice & 32) == 0;
  c.jobs = (choice >> 6) + 1u;
  c.piece = static_cast<unsigned char>(bytes[1]);
  c.input = bytes.substr(2);
  return c;
}

// An end closes a line and does not open another: "a\n" is one line, and "a\r\n\rb" is "a", an
// empty line and "b". Empty input, or a byte order mark alone, has no lines.
std::vector<std::string_view> SplitInputLines(std::string_view input) {
  std::vector<std::string_view> lines;
  if (input.starts_with(kByteOrderMark)) input.remove_prefix(kByteOrderMark.size());
  while (!input.empty()) {
    const std::size_t end = input.find_first_of("\r\n");
    if (end == std::string_view::npos) {
      lines.push_back(input);
      break;
    }
    lines.push_back(input.substr(0, end));
    const bool crlf = input[end] == '\r' && end + 1 < input.size() && input[end + 1] == '\n';
    input.remove_prefix(end + (crlf ? 2 : 1));
  }
  return lines;
}

std::optional<std::string> CheckLinesOutput(const LinesCase& c, std::string_view out) {
  if (out.find('\0') != std::string_view::npos) return "a NUL byte in the output";
  const bool json = c.format == text::Format::kJson;
  const text::Encoding text_encoding = json ? text::Encoding::kUtf8 : c.encoding;
  if (json && c.encoding == text::Encoding::kGbk) {
    if (!text::IsAscii(out)) return "json for GBK output with a byte beyond ASCII";
  } else {
    const text::Converter validate(text_encoding, text_encoding, text::Replacement::kFail);
    std::string copy;
    if (validate.Append(out, copy) != text::ConversionProblem::kNone) {
      return std::string("output not valid ") +
             (text_encoding == text::Encoding::kGbk ? "GBK" : "UTF-8");
    }
  }
  if (!Recorded(c.format)) return std::nullopt;

  const std::string_view line_end = c.crlf || tool::kCrlfByDefault ? "\r\n" : "\n";
  std::vector<std::string_view> records;
  for (std::string_view rest = out; !rest.empty();) {
    const std::size_t end = rest.find(line_end);
    if (end == std::string_view::npos) return "output that does not end with a line end";
    records.push_back(rest.substr(0, end));
    rest.remove_prefix(end + line_end.size());
  }
  for (const std::string_view record : records) {
    if (record.find_first_of("\r\n") != std::string_view::npos) {
      return "a record with a CR or LF inside: " + Printable(record);
    }
  }
  const bool header = c.header && c.format != text::Format::kJson;
  const std::vector<std::string_view> lines = SplitInputLines(c.input);
  if (records.size() != lines.size() + (header ? 1 : 0)) {
    return std::to_string(records.size()) + " records for " + std::to_string(lines.size()) +
           " lines" + (header ? " and the header" : "");
  }
  if (header && records[0] != Header(c.format == text::Format::kTsv ? '\t' : ',')) {
    return "not the header: " + Printable(records[0]);
  }
  // A raw line is bytes of no known encoding, shown as far as they are valid in the output's.
  const text::Converter show(c.raw ? text_encoding : text::Encoding::kUtf8, text_encoding,
                             text::Replacement::kReplacementCharacter);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string shown;
    show.Append(lines[i], shown);
    const std::string_view record = records[i + (header ? 1 : 0)];
    if (auto problem = CheckRecord(c, record, shown)) {
      return "line " + std::to_string(i + 1) + ": " + *problem + ": " + Printable(record);
    }
  }
  return std::nullopt;
}

std::optional<std::string> CheckLinesStatus(int status, std::string_view err) {
  if (status != 0 && status != 1) return "exit status " + std::to_string(status);
  if (status == 0) {
    if (err.empty()) return std::nullopt;
    return "status 0 with messages: " + Printable(err);
  }
  // The final LF is also what ends the loop below: without one, find would return npos, npos + 1
  // would wrap to 0, and nothing would be removed from rest.
  if (err.empty() || err.back() != '\n') return "status 1 without a whole message";
  for (std::string_view rest = err; !rest.empty();) {
    if (!rest.starts_with("movaro: ")) return "a message without \"movaro: \": " + Printable(rest);
    rest.remove_prefix(rest.find('\n') + 1);
  }
  return std::nullopt;
}

}  // namespace movaro::fuzz
