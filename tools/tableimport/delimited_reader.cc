#include "tools/tableimport/delimited_reader.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "text/encoding.h"
#include "tools/record/table_file_io.h"

namespace movaro::tableimport {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The columns that a row's fields come from, in the order of Column.
enum Column { kPrefix, kProvince, kCity, kCarrier, kAreaCode, kCardType, kColumnCount };

struct ColumnNames {
  std::string_view what;  // for messages
  std::array<std::string_view, 4> names;
  bool required;
};

constexpr std::array<ColumnNames, kColumnCount> kColumns = {{
    {"the prefix", {"号段", "号码", "prefix", "phone"}, true},
    {"the province", {"省份", "省", "province", ""}, true},
    {"the city", {"城市", "市", "city", ""}, true},
    {"the carrier", {"运营商", "isp", "carrier", ""}, true},
    {"the area code", {"区号", "area_code", "city_code", ""}, true},
    {"the card type", {"卡类型", "card_type", "", ""}, false},
}};

// A line of the file, not yet decoded.
using Line = record::FileLine;

// Returns the lines of `bytes` that are not blank.
std::vector<Line> Lines(std::string_view bytes) {
  std::vector<Line> lines = record::SplitLines(bytes);
  std::erase_if(lines, [](const Line& line) {
    return line.bytes.find_first_not_of(' ') == std::string_view::npos;
  });
  return lines;
}

// Returns `text` without the spaces at both ends.
std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Splits `line` into cells at `separator`, unquoting quoted cells; nullopt when a quoted
// cell does not end right before a separator or the line's end.
std::optional<std::vector<std::string>> Cells(std::string_view line, char separator) {
  std::vector<std::string> cells;
  std::size_t i = 0;
  while (true) {
    while (i < line.size() && line[i] == ' ') ++i;
    std::string cell;
    if (i < line.size() && line[i] == '"') {
      bool closed = false;
      for (++i; i < line.size(); ++i) {
        if (line[i] != '"') {
          cell += line[i];
        } else if (i + 1 < line.size() && line[i + 1] == '"') {
          cell += '"';
          ++i;
        } else {
          closed = true;
          ++i;
          break;
        }
      }
      while (i < line.size() && line[i] == ' ') ++i;
      if (!closed || (i < line.size() && line[i] != separator)) return std::nullopt;
    } else {
      const std::size_t end = std::min(line.find(separator, i), line.size());
      cell = Trim(line.substr(i, end - i));
      i = end;
    }
    cells.push_back(std::move(cell));
    if (i >= line.size()) return cells;
    ++i;  // the separator
  }
}

// Returns `name` with its ASCII letters in lower case.
std::string Lower(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// Returns the column that the header `name` stands for, or kColumnCount.
int ColumnOf(std::string_view name) {
  const std::string lower = Lower(name);
  for (int column = 0; column < kColumnCount; ++column) {
    const auto& names = kColumns[column].names;
    if (std::find(names.begin(), names.end(), lower) != names.end() && !lower.empty()) {
      return column;
    }
  }
  return kColumnCount;
}

// Returns the lines of `lines` that `converter` refuses.
std::vector<std::size_t> InvalidLines(const std::vector<Line>& lines,
                                      const text::Converter& converter) {
  std::vector<std::size_t> invalid;
  std::string scratch;
  for (const Line& line : lines) {
    scratch.clear();
    if (converter.Append(line.bytes, scratch) != text::ConversionProblem::kNone) {
      invalid.push_back(line.number);
    }
  }
  return invalid;
}

}  // namespace

SourceTable ReadDelimitedTable(std::string_view bytes, char separator) {
  SourceTable table;
  const bool marked = bytes.starts_with(kByteOrderMark);
  if (marked) bytes.remove_prefix(kByteOrderMark.size());
  const std::vector<Line> lines = Lines(bytes);
  if (lines.empty()) {
    table.problems.push_back({1, "column", "no header line: the file is empty"});
    return table;
  }

  // UTF-8 where the file says so or reads as UTF-8 throughout, else the charset under
  // which fewer lines are broken: a GBK file is hardly ever valid UTF-8.
  const text::Converter from_utf8(text::Charset::kUtf8, text::Charset::kUtf8,
                                  text::Replacement::kFail);
  const text::Converter from_gbk(text::Charset::kGbk, text::Charset::kUtf8,
                                 text::Replacement::kFail);
  std::vector<std::size_t> invalid = InvalidLines(lines, from_utf8);
  bool gbk = false;
  if (!marked && !invalid.empty()) {
    std::vector<std::size_t> invalid_gbk = InvalidLines(lines, from_gbk);
    if (invalid_gbk.size() < invalid.size()) {
      gbk = true;
      invalid = std::move(invalid_gbk);
    }
  }
  const char* charset = gbk ? "GBK" : "UTF-8";
  for (std::size_t number : invalid) {
    table.problems.push_back(
        {number, "encoding",
         std::string("the line is not valid ") + charset + " text, the charset of the file"});
  }
  const text::Converter& converter = gbk ? from_gbk : from_utf8;
  const auto decode = [&converter](std::string_view line) {
    std::string utf8;
    converter.Append(line, utf8);
    return utf8;
  };

  const Line& header_line = lines.front();
  if (std::binary_search(invalid.begin(), invalid.end(), header_line.number)) return table;
  const std::optional<std::vector<std::string>> header =
      Cells(decode(header_line.bytes), separator);
  if (!header) {
    table.problems.push_back(
        {header_line.number, "quote", "a quoted name does not end at its separator"});
    return table;
  }
  std::array<std::optional<std::size_t>, kColumnCount> where;
  for (std::size_t i = 0; i < header->size(); ++i) {
    const int column = ColumnOf((*header)[i]);
    if (column == kColumnCount) continue;
    if (where[column]) {
      table.problems.push_back({header_line.number, "column",
                                "columns " + std::to_string(*where[column] + 1) + " and " +
                                    std::to_string(i + 1) + " both name " +
                                    std::string(kColumns[column].what)});
    } else {
      where[column] = i;
    }
  }
  for (int column = 0; column < kColumnCount; ++column) {
    if (where[column] || !kColumns[column].required) continue;
    const auto& names = kColumns[column].names;
    std::string known(names[0]);
    for (std::size_t n = 1; n < names.size() && !names[n].empty(); ++n) {
      known +=
          (n + 1 == names.size() || names[n + 1].empty() ? " or " : ", ") + std::string(names[n]);
    }
    table.problems.push_back(
        {header_line.number, "column",
         "no column for " + std::string(kColumns[column].what) + " (" + known + ")"});
  }
  if (!table.problems.empty()) return table;

  for (auto line = lines.begin() + 1; line != lines.end(); ++line) {
    if (std::binary_search(invalid.begin(), invalid.end(), line->number)) continue;
    const std::optional<std::vector<std::string>> cells = Cells(decode(line->bytes), separator);
    if (!cells) {
      table.problems.push_back(
          {line->number, "quote", "a quoted cell does not end at its separator"});
      continue;
    }
    if (cells->size() != header->size()) {
      table.problems.push_back({line->number, "column",
                                std::to_string(cells->size()) + " columns, the header has " +
                                    std::to_string(header->size())});
      continue;
    }
    std::array<std::string, kColumnCount> fields;
    bool complete = true;
    for (int column = 0; column < kColumnCount; ++column) {
      if (!where[column]) continue;
      fields[column] = (*cells)[*where[column]];
      if (fields[column].empty() && kColumns[column].required) {
        table.problems.push_back({line->number, "empty-field",
                                  std::string(kColumns[column].what) + " is empty (column " +
                                      std::to_string(*where[column] + 1) + ")"});
        complete = false;
      }
    }
    if (!complete) continue;
    table.rows.push_back({line->number, std::move(fields[kPrefix]), std::move(fields[kAreaCode]),
                          std::move(fields[kProvince]), std::move(fields[kCity]),
                          std::move(fields[kCarrier]), std::move(fields[kCardType])});
  }
  return table;
}

}  // namespace movaro::tableimport
