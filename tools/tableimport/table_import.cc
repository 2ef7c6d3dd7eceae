#include "tools/tableimport/table_import.h"

#include <algorithm>
#include <compare>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "movaro.h"
#include "text/encoding.h"
#include "tools/tablecheck/gbk_names.h"
#include "tools/tablecheck/table_checker.h"
#include "tools/tableimport/delimited_reader.h"
#include "tools/tableimport/own_table_reader.h"
#include "tools/tableimport/phone_dat_reader.h"

namespace movaro::tableimport {
namespace {

// The longest part of a field that a message quotes, in bytes: a 50 MB cell is not echoed.
constexpr std::size_t kQuotedBytes = 60;

// Where a row came from: the file (0 the base, 1 the input) and its line.
struct Origin {
  int file = 0;
  std::size_t line = 0;

  friend auto operator<=>(const Origin&, const Origin&) = default;
};

// A problem of the import, placed for sorting, with the row it leaves out when known
// (UTF-8 fields joined by commas).
struct PlacedProblem {
  Origin origin;
  std::string rule;
  std::string message;
  bool whole_file = false;
  std::string row;
};

// Returns the length of the longest start of `text` of at most `limit` bytes that ends
// on a character boundary, characters being UTF-8 (`gbk` false) or GBK (`gbk` true).
std::size_t CutAt(std::string_view text, std::size_t limit, bool gbk) {
  if (text.size() <= limit) return text.size();
  if (gbk) {
    std::size_t at = 0;
    while (at < text.size()) {
      const std::size_t width = static_cast<unsigned char>(text[at]) >= 0x80 ? 2 : 1;
      if (at + width > limit) break;
      at += width;
    }
    return at;
  }
  std::size_t at = limit;
  while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  return at;
}

// Returns the UTF-8 `text` for a message, its control bytes as \xHH, cut after kQuotedBytes
// bytes with its whole length told; in quotes when `quote`.
std::string Shown(std::string_view text, bool quote = false) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string shown = quote ? "\"" : "";
  for (const char c : text.substr(0, CutAt(text, kQuotedBytes, false))) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      shown += std::string("\\x") + kDigits[byte >> 4] + kDigits[byte & 0xF];
    } else {
      shown += c;
    }
  }
  if (quote) shown += "\"";
  if (text.size() > kQuotedBytes) shown += "... (" + std::to_string(text.size()) + " bytes)";
  return shown;
}

// Returns `text` in quotes for a message, as Shown.
std::string Quoted(std::string_view text) { return Shown(text, true); }

// Returns what in `field` a record cannot hold, its comma, line break or control
// character; nullptr when there is none.
const char* Unstorable(std::string_view field) {
  for (const char c : field) {
    if (c == ',') return "a comma";
    if (c == '\n' || c == '\r') return "a line break";
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return "a control character";
  }
  return nullptr;
}

// Reads `file` in its format.
SourceTable Read(const TableFile& file) {
  switch (file.format) {
    case TableFormat::kOwn:
      return ReadOwnTable(file.bytes);
    case TableFormat::kCsv:
      return ReadDelimitedTable(file.bytes, ',');
    case TableFormat::kTsv:
      return ReadDelimitedTable(file.bytes, '\t');
    case TableFormat::kPhoneDat:
      return ReadPhoneDat(file.bytes);
  }
  return {};
}

// What a row's fields other than its prefix give: the record's fields (GBK; the prefix
// left empty) or the problems, as rule and message. Rows that repeat the same fields, as
// most of a large table's do, are mapped once.
struct MappedFields {
  std::optional<record::PrefixRecord> record;
  std::vector<std::pair<std::string, std::string>> problems;
};

// One import: the rows so far by prefix, with their origins, and the problems.
class Import {
 public:
  Import(const TableConventions& conventions, const ImportOptions& options)
      : conventions_(conventions), options_(options) {}

  // Reads `file`, numbered `index` among the files, and merges its rows over the rows so far.
  void Add(int index, const TableFile& file) {
    SourceTable source = Read(file);
    for (ImportProblem& problem : source.problems) {
      problems_.push_back({{index, problem.line},
                           std::move(problem.rule),
                           std::move(problem.message),
                           problem.whole_file,
                           {}});
    }
    for (std::string& note : source.notes) notes_.push_back(file.name + ": " + std::move(note));
    for (const SourceRow& row : source.rows) {
      const Origin origin{index, row.line};
      std::optional<record::PrefixRecord> record = Map(origin, row);
      if (!record) continue;
      const auto [it, added] = rows_.try_emplace(record->prefix, *record, origin);
      if (added) continue;
      auto& [kept, kept_origin] = it->second;
      if (kept_origin.file != index) {
        kept = *std::move(record);
        kept_origin = origin;
      } else if (kept != *record) {
        Problem(origin, "duplicate",
                "prefix " + record->prefix + " is at line " + std::to_string(kept_origin.line) +
                    " too, with another answer",
                SourceFields(row));
      }
    }
  }

  // Returns the merged table, checked, or the problems; `names` are the files' names.
  ImportedTable Finish(const std::vector<std::string>& names) {
    std::string bytes;
    while (true) {
      std::vector<std::map<std::string, std::pair<record::PrefixRecord, Origin>>::iterator> rows;
      bytes.clear();
      for (auto it = rows_.begin(); it != rows_.end(); ++it) {
        bytes += record::FormatPrefixRecord(it->second.first);
        bytes += record::kLineEnd;
        rows.push_back(it);
      }
      // With nothing left to check, the checker would only add that the table is empty.
      if (rows.empty() && !problems_.empty()) return Refuse(names);
      tablecheck::CheckOptions options;
      options.all_blocks = true;
      options.max_violations = static_cast<std::size_t>(-1);
      const auto origin_of = [&rows, &names](std::size_t line) {
        return line >= 1 && line <= rows.size() ? rows[line - 1]->second.second
                                                : Origin{static_cast<int>(names.size()) - 1, 1};
      };
      options.line_name = [&](std::size_t line) {
        const Origin origin = origin_of(line);
        return names[origin.file] + ":" + std::to_string(origin.line);
      };
      options.show_field = [this](std::string_view gbk) { return ShowField(gbk); };
      std::set<std::string> left_out;
      bool whole_table = false;
      for (tablecheck::Violation& violation : tablecheck::CheckTable(bytes, options).violations) {
        const bool of_a_row = violation.line >= 1 && violation.line <= rows.size();
        std::string row;
        if (of_a_row) {
          const record::PrefixRecord& record = rows[violation.line - 1]->second.first;
          row = ShowField(record::FormatPrefixRecord(record));
          left_out.insert(record.prefix);
        }
        whole_table = whole_table || !of_a_row;
        problems_.push_back({origin_of(violation.line), std::move(violation.rule),
                             std::move(violation.message), !of_a_row, std::move(row)});
      }
      if (!options_.skip_bad_rows || left_out.empty() || whole_table) break;
      // The rows left out may have been all that broke a rule together with others (a city's
      // second area code): the rest is checked again, until it passes.
      for (const std::string& prefix : left_out) rows_.erase(prefix);
    }
    const bool refused =
        options_.skip_bad_rows
            ? rows_.empty() || std::any_of(problems_.begin(), problems_.end(),
                                           [](const PlacedProblem& p) { return p.whole_file; })
            : !problems_.empty();
    if (refused) return Refuse(names);
    ImportedTable result = Summary(names, false);
    result.bytes = std::move(bytes);
    for (auto& [prefix, entry] : rows_) result.records.push_back(std::move(entry.first));
    return result;
  }

 private:
  // Returns the table's account of its problems and notes, without the table: the distinct
  // problems when `refused`, else the rows skipped.
  ImportedTable Summary(const std::vector<std::string>& names, bool refused) {
    ImportedTable result;
    result.notes = std::move(notes_);
    std::stable_sort(
        problems_.begin(), problems_.end(),
        [](const PlacedProblem& a, const PlacedProblem& b) { return a.origin < b.origin; });
    result.problem_count = problems_.size();
    const auto place = [&names](const PlacedProblem& problem) {
      return names[problem.origin.file] + ":" + std::to_string(problem.origin.line) + ": " +
             problem.rule + ": " + problem.message;
    };
    if (!refused) {
      std::set<Origin> rows;
      for (const PlacedProblem& problem : problems_) {
        ++result.problems_by_rule[problem.rule];
        result.skipped.push_back(place(problem) +
                                 (problem.row.empty() ? "" : "; the row: " + problem.row));
        rows.insert(problem.origin);
      }
      result.skipped_rows = rows.size();
      return result;
    }
    // Each distinct problem once, at its first place: one conflict of an override with the
    // base is one problem, whichever of the base's rows it meets.
    std::map<std::tuple<int, std::string_view, std::string_view>, std::size_t> distinct;
    std::vector<std::size_t> counts;
    for (const PlacedProblem& problem : problems_) {
      ++result.problems_by_rule[problem.rule];
      const auto [it, added] =
          distinct.try_emplace({problem.origin.file, problem.rule, problem.message}, counts.size());
      if (added) {
        result.problems.push_back(place(problem));
        counts.push_back(1);
      } else {
        ++counts[it->second];
      }
    }
    for (std::size_t i = 0; i < counts.size(); ++i) {
      if (counts[i] > 1) {
        result.problems[i] += " (and " + std::to_string(counts[i] - 1) + " more rows like it)";
      }
    }
    return result;
  }

  // Returns the problems, sorted by file and line, as the refusal of the import.
  ImportedTable Refuse(const std::vector<std::string>& names) { return Summary(names, true); }

  // Returns the field `gbk` of a message of the checker with its runs of GBK characters as
  // UTF-8 text, cut after kQuotedBytes bytes; control bytes and whatever is not GBK text
  // stay as the checker shows them.
  std::string ShowField(std::string_view whole) const {
    const std::string_view gbk = whole.substr(0, CutAt(whole, kQuotedBytes, true));
    std::string shown;
    for (std::size_t at = 0; at < gbk.size();) {
      const bool high = static_cast<unsigned char>(gbk[at]) >= 0x80;
      std::size_t end = at;
      while (end < gbk.size() && (static_cast<unsigned char>(gbk[end]) >= 0x80) == high) ++end;
      const std::string_view run = gbk.substr(at, end - at);
      std::string utf8;
      shown += high && from_gbk_.Append(run, utf8) == text::ConversionProblem::kNone
                   ? utf8
                   : tablecheck::Printable(run);
      at = end;
    }
    if (whole.size() > gbk.size()) shown += "... (" + std::to_string(whole.size()) + " bytes)";
    return shown;
  }

  void Problem(Origin origin, std::string rule, std::string message, std::string row) {
    problems_.push_back({origin, std::move(rule), std::move(message), false, std::move(row)});
  }

  // Returns the fields of `row` as the file has them, for the report of skipped rows.
  static std::string SourceFields(const SourceRow& row) {
    std::string fields = row.prefix;
    for (const std::string* field :
         {&row.province, &row.city, &row.area_code, &row.carrier, &row.card_type}) {
      if (field->empty()) continue;
      fields += ',';
      fields.append(*field, 0, CutAt(*field, kQuotedBytes, false));
    }
    return fields;
  }

  // Returns `row` as a record of the table (GBK), or nullopt after reporting its problems.
  std::optional<record::PrefixRecord> Map(Origin origin, const SourceRow& row) {
    std::optional<std::string> prefix_problem;
    if (!record::IsPrefix(row.prefix)) {
      prefix_problem = "prefix " + Quoted(row.prefix) + " is not " +
                       std::to_string(MOVARO_KEY_LENGTH) + " digits";
    }
    std::string key;
    for (const std::string* field :
         {&row.province, &row.city, &row.area_code, &row.carrier, &row.card_type}) {
      key += *field;
      key += '\0';
    }
    auto cached = mapped_.find(key);
    if (cached == mapped_.end()) cached = mapped_.emplace(std::move(key), MapFields(row)).first;
    const MappedFields& mapped = cached->second;
    if (prefix_problem || !mapped.problems.empty()) {
      const std::string fields = SourceFields(row);
      if (prefix_problem) Problem(origin, "prefix", *std::move(prefix_problem), fields);
      for (const auto& [rule, message] : mapped.problems) Problem(origin, rule, message, fields);
      return std::nullopt;
    }
    record::PrefixRecord record = *mapped.record;
    record.prefix = row.prefix;
    return record;
  }

  // Returns what the fields of `row` other than its prefix give.
  MappedFields MapFields(const SourceRow& row) const {
    MappedFields mapped;
    const auto problem = [&mapped](std::string rule, std::string message) {
      mapped.problems.emplace_back(std::move(rule), std::move(message));
    };
    const std::optional<std::string> province = conventions_.Province(row.province);
    if (!province) {
      problem("province",
              "province " + Quoted(row.province) + " is none of the 31 provinces of the table");
      return mapped;
    }
    std::string card_type = row.card_type;
    if (card_type.empty()) {
      const std::optional<CarrierForm> carrier = ParseCarrier(row.carrier);
      if (!carrier) {
        problem("carrier", "carrier " + Quoted(row.carrier) +
                               " is not 移动, 联通, 电信 or 广电, nor one of them with 虚拟");
        return mapped;
      }
      card_type = conventions_.CardType(*province, *carrier);
    }
    CityName city = conventions_.City(*province, row.city, row.area_code);
    if (!city.unmatched_prefecture.empty()) {
      problem("city", Quoted(row.city) + " is a city of " + city.unmatched_prefecture +
                          ", whose area code is not " + Quoted(row.area_code) +
                          ", and has no code of its own: the row is not moved by guess");
      return mapped;
    }
    const std::string city_name = city.name;
    record::PrefixRecord record{"", row.area_code, *province, std::move(city.name), card_type};
    for (const auto& [name, field] :
         {std::pair<const char*, std::string*>{"area code", &record.area_code},
          {"city", &record.city},
          {"card type", &record.card_type}}) {
      if (const char* what = Unstorable(*field)) {
        problem("field", std::string("the ") + name + " " + Quoted(*field) + " holds " + what +
                             ", which a record cannot hold");
        continue;
      }
      std::string gbk;
      if (to_gbk_.Append(*field, gbk) != text::ConversionProblem::kNone) {
        problem("encoding", std::string("the ") + name + " " + Quoted(*field) +
                                " holds a character that GBK lacks");
      }
      *field = std::move(gbk);
    }
    if (!mapped.problems.empty()) return mapped;
    if (const std::optional<std::string> others =
            conventions_.OtherCitiesOfAreaCode(*province, city_name, row.area_code)) {
      const std::string own = conventions_.AreaCodesOf(*province, city_name);
      problem("city-code", "area code " + Shown(row.area_code) + " is " + *others + "'s, not " +
                               *province + " " + Shown(city_name) + "'s" +
                               (own.empty() ? "" : " (" + own + ")"));
      return mapped;
    }
    std::string gbk_province;
    to_gbk_.Append(record.province, gbk_province);
    record.province = std::move(gbk_province);
    mapped.record = std::move(record);
    return mapped;
  }

  const TableConventions& conventions_;
  const ImportOptions& options_;
  const text::Converter to_gbk_{text::Charset::kUtf8, text::Charset::kGbk,
                                text::Replacement::kFail};
  const text::Converter from_gbk_{text::Charset::kGbk, text::Charset::kUtf8,
                                  text::Replacement::kFail};
  std::map<std::string, std::pair<record::PrefixRecord, Origin>> rows_;
  std::unordered_map<std::string, MappedFields> mapped_;
  std::vector<PlacedProblem> problems_;
  std::vector<std::string> notes_;
};

}  // namespace

std::string_view FormatName(TableFormat format) {
  switch (format) {
    case TableFormat::kOwn:
      return "table";
    case TableFormat::kCsv:
      return "csv";
    case TableFormat::kTsv:
      return "tsv";
    case TableFormat::kPhoneDat:
      return "phone.dat";
  }
  return "";
}

TableFormat DetectTableFormat(std::string_view name, std::string_view bytes) {
  const std::string_view first_record = bytes.substr(0, MOVARO_KEY_LENGTH + 1);
  if (first_record.ends_with(',') && record::IsPrefix(first_record.substr(0, MOVARO_KEY_LENGTH))) {
    return TableFormat::kOwn;
  }
  const std::string_view head = bytes.substr(0, 8);
  std::string lower(name.size() >= 4 ? name.substr(name.size() - 4) : name);
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (lower == ".dat" || head.find('\0') != std::string_view::npos) return TableFormat::kPhoneDat;
  const std::string_view first_line = bytes.substr(0, bytes.find('\n'));
  return first_line.find('\t') != std::string_view::npos ? TableFormat::kTsv : TableFormat::kCsv;
}

ImportedTable ImportTable(const TableFile& input, const TableFile* base,
                          const TableConventions& conventions, const ImportOptions& options) {
  Import import(conventions, options);
  std::vector<std::string> names;
  if (base != nullptr) {
    import.Add(0, *base);
    names.push_back(base->name);
  }
  import.Add(static_cast<int>(names.size()), input);
  names.push_back(input.name);
  return import.Finish(names);
}

}  // namespace movaro::tableimport
