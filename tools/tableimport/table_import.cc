#include "tools/tableimport/table_import.h"

#include <algorithm>
#include <map>
#include <tuple>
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

// Where a row came from: the file (0 the base, 1 the input) and its line.
struct Origin {
  int file = 0;
  std::size_t line = 0;
};

// A problem of the import, placed for sorting.
struct PlacedProblem {
  Origin origin;
  std::string rule;
  std::string message;
};

// Returns `text` in quotes for a message, its control bytes as \xHH.
std::string Quoted(std::string_view text) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string quoted = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      quoted += std::string("\\x") + kDigits[byte >> 4] + kDigits[byte & 0xF];
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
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

// One import: the rows so far by prefix, with their origins, and the problems.
class Import {
 public:
  explicit Import(const TableConventions& conventions) : conventions_(conventions) {}

  // Reads `file`, numbered `index` among the files, and merges its rows over the rows so far.
  void Add(int index, const TableFile& file) {
    SourceTable source = Read(file);
    for (ImportProblem& problem : source.problems) {
      Problem({index, problem.line}, std::move(problem.rule), std::move(problem.message));
    }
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
                    " too, with another answer");
      }
    }
  }

  // Returns the merged table, checked, or the problems; `names` are the files' names.
  ImportedTable Finish(const std::vector<std::string>& names) {
    ImportedTable result;
    std::vector<Origin> origins;
    std::string bytes;
    for (auto& [prefix, entry] : rows_) {
      bytes += record::FormatPrefixRecord(entry.first);
      bytes += record::kLineEnd;
      result.records.push_back(std::move(entry.first));
      origins.push_back(entry.second);
    }
    const auto origin_of = [&origins, &names](std::size_t line) {
      return line >= 1 && line <= origins.size() ? origins[line - 1]
                                                 : Origin{static_cast<int>(names.size()) - 1, 1};
    };
    // With nothing left to check, the checker would only add that the table is empty.
    if (origins.empty() && !problems_.empty()) return Refuse(names);
    tablecheck::CheckOptions options;
    options.all_blocks = true;
    options.max_violations = static_cast<std::size_t>(-1);
    options.line_name = [&](std::size_t line) {
      const Origin origin = origin_of(line);
      return names[origin.file] + ":" + std::to_string(origin.line);
    };
    options.show_field = [this](std::string_view gbk) { return ShowField(gbk); };
    for (tablecheck::Violation& violation : tablecheck::CheckTable(bytes, options).violations) {
      Problem(origin_of(violation.line), std::move(violation.rule), std::move(violation.message));
    }
    if (!problems_.empty()) return Refuse(names);
    result.bytes = std::move(bytes);
    return result;
  }

 private:
  // Returns the problems, sorted by file and line, as the refusal of the import.
  ImportedTable Refuse(const std::vector<std::string>& names) {
    ImportedTable result;
    std::stable_sort(
        problems_.begin(), problems_.end(), [](const PlacedProblem& a, const PlacedProblem& b) {
          return std::tie(a.origin.file, a.origin.line) < std::tie(b.origin.file, b.origin.line);
        });
    for (const PlacedProblem& problem : problems_) {
      result.problems.push_back(names[problem.origin.file] + ":" +
                                std::to_string(problem.origin.line) + ": " + problem.rule + ": " +
                                problem.message);
    }
    return result;
  }

  // Returns the field `gbk` of a message of the checker with its runs of GBK characters as
  // UTF-8 text; control bytes and whatever is not GBK text stay as the checker shows them.
  std::string ShowField(std::string_view gbk) const {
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
    return shown;
  }

  void Problem(Origin origin, std::string rule, std::string message) {
    problems_.push_back({origin, std::move(rule), std::move(message)});
  }

  // Returns `row` as a record of the table (GBK), or nullopt after reporting its problems.
  std::optional<record::PrefixRecord> Map(Origin origin, const SourceRow& row) {
    bool mapped = true;
    if (!record::IsPrefix(row.prefix)) {
      Problem(origin, "prefix",
              "prefix " + Quoted(row.prefix) + " is not " + std::to_string(MOVARO_KEY_LENGTH) +
                  " digits");
      mapped = false;
    }
    const std::optional<std::string> province = conventions_.Province(row.province);
    if (!province) {
      Problem(origin, "province",
              "province " + Quoted(row.province) + " is none of the 31 provinces of the table");
      return std::nullopt;
    }
    std::string card_type = row.card_type;
    if (card_type.empty()) {
      const std::optional<CarrierForm> carrier = ParseCarrier(row.carrier);
      if (!carrier) {
        Problem(origin, "carrier",
                "carrier " + Quoted(row.carrier) +
                    " is not 移动, 联通, 电信 or 广电, nor one of them with 虚拟");
        return std::nullopt;
      }
      card_type = conventions_.CardType(*province, *carrier);
    }
    record::PrefixRecord record{row.prefix, row.area_code, *province,
                                conventions_.City(*province, row.city), card_type};
    for (const auto& [name, field] :
         {std::pair<const char*, std::string*>{"area code", &record.area_code},
          {"city", &record.city},
          {"card type", &record.card_type}}) {
      std::string gbk;
      if (to_gbk_.Append(*field, gbk) != text::ConversionProblem::kNone) {
        Problem(origin, "encoding",
                std::string("the ") + name + " " + Quoted(*field) +
                    " holds a character that GBK lacks");
        mapped = false;
      }
      *field = std::move(gbk);
    }
    std::string gbk_province;
    to_gbk_.Append(record.province, gbk_province);
    record.province = std::move(gbk_province);
    if (!mapped) return std::nullopt;
    return record;
  }

  const TableConventions& conventions_;
  const text::Converter to_gbk_{text::Charset::kUtf8, text::Charset::kGbk,
                                text::Replacement::kFail};
  const text::Converter from_gbk_{text::Charset::kGbk, text::Charset::kUtf8,
                                  text::Replacement::kFail};
  std::map<std::string, std::pair<record::PrefixRecord, Origin>> rows_;
  std::vector<PlacedProblem> problems_;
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
                          const TableConventions& conventions) {
  Import import(conventions);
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
