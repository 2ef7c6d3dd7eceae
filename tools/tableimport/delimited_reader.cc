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

// The most line breaks that a quoted cell runs over: a stray quote on each of many lines
// would otherwise send every one of them on to the end of the file.
constexpr std::size_t kMostLinesOfACell = 100;

// Returns whether `text` holds nothing but spaces.
bool Blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// Returns `text` without the spaces at both ends.
std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A record of the file: its cells, read from one line or, where a quoted cell holds line
// breaks, from several; the number of its first line; and what is wrong with it.
struct Record {
  std::size_t line = 0;
  std::vector<std::string> cells;
  std::string problem;  // a quote that does not end where it should; "" when none
};

// Reads the record that begins at `lines[at]`, the decoded lines of the file, unquoting
// quoted cells; a quoted cell runs on over line breaks, which it keeps as LF, until its
// closing quote, over at most kMostLinesOfACell line breaks. Moves `at` past the record's
// last line, or past its first when a quote does not close.
Record ReadRecord(const std::vector<std::string>& lines, const std::vector<Line>& numbers,
                  std::size_t& at, char separator) {
  Record record;
  record.line = numbers[at].number;
  const std::size_t first = at;
  std::string_view line = lines[at];
  std::size_t i = 0;
  while (true) {
    while (i < line.size() && line[i] == ' ') ++i;
    std::string cell;
    if (i < line.size() && line[i] == '"') {
      bool closed = false;
      for (++i;;) {
        if (i == line.size()) {
          if (at + 1 == lines.size() || at - first == kMostLinesOfACell) break;
          line = lines[++at];
          i = 0;
          cell += '\n';
          continue;
        }
        if (line[i] != '"') {
          cell += line[i++];
        } else if (i + 1 < line.size() && line[i + 1] == '"') {
          cell += '"';
          i += 2;
        } else {
          closed = true;
          ++i;
          break;
        }
      }
      while (i < line.size() && line[i] == ' ') ++i;
      if (!closed) {
        // The lines after this one are read as rows again, so that one stray quote does not
        // hide the rest of the file.
        at = first;
        record.problem = "a quoted cell that begins here does not end within " +
                         std::to_string(kMostLinesOfACell) + " lines nor by the end of the file";
      } else if (i < line.size() && line[i] != separator) {
        record.problem = "a quoted cell does not end at its separator";
      }
      if (!record.problem.empty()) break;
    } else {
      const std::size_t end = std::min(line.find(separator, i), line.size());
      cell = Trim(line.substr(i, end - i));
      i = end;
    }
    record.cells.push_back(std::move(cell));
    if (i >= line.size()) break;
    ++i;  // the separator
  }
  ++at;
  return record;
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
  const std::vector<Line> lines = record::SplitLines(bytes);
  if (std::all_of(lines.begin(), lines.end(), [](const Line& line) { return Blank(line.bytes); })) {
    table.problems.push_back({1, "column", "no header line: the file is empty", true});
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
  const text::Converter& converter = gbk ? from_gbk : from_utf8;
  // Each line decoded; a broken one is reported and stands empty, so that it breaks no
  // other line's record.
  std::vector<std::string> decoded(lines.size());
  std::vector<bool> broken(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    broken[i] = std::binary_search(invalid.begin(), invalid.end(), lines[i].number);
    if (broken[i]) {
      table.problems.push_back(
          {lines[i].number, "encoding",
           std::string("the line is not valid ") + charset + " text, the charset of the file"});
    } else {
      converter.Append(lines[i].bytes, decoded[i]);
    }
  }
  // A byte order mark past the start: files joined together, whose mark would be an
  // invisible part of a cell.
  if (!gbk) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::size_t mark = decoded[i].find(kByteOrderMark);
      if (mark == std::string::npos) continue;
      table.problems.push_back({lines[i].number, "encoding",
                                "a byte order mark (U+FEFF) at byte " + std::to_string(mark + 1) +
                                    " of the line, inside the file: were two files joined?"});
      broken[i] = true;
    }
  }

  std::size_t at = 0;
  while (Blank(lines[at].bytes) && !broken[at]) ++at;
  if (broken[at]) return table;
  const Record header = ReadRecord(decoded, lines, at, separator);
  if (!header.problem.empty()) {
    table.problems.push_back({header.line, "quote", header.problem, true});
    return table;
  }
  std::array<std::optional<std::size_t>, kColumnCount> where;
  const auto header_problem = [&](std::string message) {
    table.problems.push_back({header.line, "column", std::move(message), true});
  };
  for (std::size_t i = 0; i < header.cells.size(); ++i) {
    const int column = ColumnOf(header.cells[i]);
    if (column == kColumnCount) continue;
    if (where[column]) {
      header_problem("columns " + std::to_string(*where[column] + 1) + " and " +
                     std::to_string(i + 1) + " both name " + std::string(kColumns[column].what));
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
    header_problem("no column for " + std::string(kColumns[column].what) + " (" + known + ")");
  }
  if (std::any_of(table.problems.begin(), table.problems.end(),
                  [](const ImportProblem& problem) { return problem.whole_file; })) {
    return table;
  }

  while (at < lines.size()) {
    if (broken[at]) {
      ++at;
      continue;
    }
    if (Blank(lines[at].bytes)) {
      ++at;
      continue;
    }
    const std::size_t first = at;
    const Record row = ReadRecord(decoded, lines, at, separator);
    // A record over a broken line has been reported there.
    if (std::find(broken.begin() + static_cast<std::ptrdiff_t>(first),
                  broken.begin() + static_cast<std::ptrdiff_t>(at),
                  true) != broken.begin() + static_cast<std::ptrdiff_t>(at)) {
      continue;
    }
    if (!row.problem.empty()) {
      table.problems.push_back({row.line, "quote", row.problem});
      continue;
    }
    if (row.cells.size() != header.cells.size()) {
      table.problems.push_back({row.line, "column",
                                std::to_string(row.cells.size()) + " columns, the header has " +
                                    std::to_string(header.cells.size())});
      continue;
    }
    std::array<std::string, kColumnCount> fields;
    bool complete = true;
    for (int column = 0; column < kColumnCount; ++column) {
      if (!where[column]) continue;
      fields[column] = row.cells[*where[column]];
      if (fields[column].empty() && kColumns[column].required) {
        table.problems.push_back({row.line, "empty-field",
                                  std::string(kColumns[column].what) + " is empty (column " +
                                      std::to_string(*where[column] + 1) + ")"});
        complete = false;
      }
    }
    if (!complete) continue;
    table.rows.push_back({row.line, std::move(fields[kPrefix]), std::move(fields[kAreaCode]),
                          std::move(fields[kProvince]), std::move(fields[kCity]),
                          std::move(fields[kCarrier]), std::move(fields[kCardType])});
  }
  return table;
}

}  // namespace movaro::tableimport
