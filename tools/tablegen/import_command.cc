// The import command: tablegen import [--over BASE] [--names TABLE] [--data DIR]
// [--max-problems N] [--skip-bad-rows REPORT] --output FILE INPUT

#include <algorithm>
#include <charconv>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "tools/record/table_file_io.h"
#include "tools/tablegen/commands.h"
#include "tools/tablegen/data_location.h"
#include "tools/tableimport/table_conventions.h"
#include "tools/tableimport/table_import.h"

namespace movaro::tablegen {
namespace {

// Distinct problems shown unless --max-problems says otherwise; the rest are counted.
constexpr std::size_t kShownProblems = 200;

// Returns `text` as a count of problems, or nullopt when it is not a decimal number.
std::optional<std::size_t> ParseCount(const char* text) {
  std::size_t count = 0;
  const char* end = text + std::strlen(text);
  const auto [rest, error] = std::from_chars(text, end, count);
  if (error != std::errc() || rest != end || text == end) return std::nullopt;
  return count;
}

// Returns the problems of `table` by rule, "rule N, rule N", most frequent first.
std::string ByRule(const tableimport::ImportedTable& table) {
  std::vector<std::pair<std::size_t, std::string>> rules;
  for (const auto& [rule, count] : table.problems_by_rule) rules.emplace_back(count, rule);
  std::stable_sort(rules.begin(), rules.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::string text;
  for (const auto& [count, rule] : rules) {
    text += (text.empty() ? "" : ", ") + rule + " " + std::to_string(count);
  }
  return text;
}

// Reads `path` as a table file in its detected format; prints why not and returns nullopt.
std::optional<tableimport::TableFile> ReadTableFile(const std::string& path) {
  std::optional<std::string> bytes = record::ReadFileBytes(path);
  if (!bytes) {
    std::cerr << "tablegen: cannot read " << path << '\n';
    return std::nullopt;
  }
  const tableimport::TableFormat format = tableimport::DetectTableFormat(path, *bytes);
  return tableimport::TableFile{path, *std::move(bytes), format};
}

}  // namespace

const std::string_view kImportUsage =
    "usage: tablegen import [--over BASE] [--names TABLE] [--data DIR] [--max-problems N]\n"
    "                       [--skip-bad-rows REPORT] --output FILE INPUT\n"
    "  converts INPUT, a table of one's own, into the table's format (GBK, CR LF), and\n"
    "  refuses it whole, with FILE:LINE: rule: message for each problem, where it breaks\n"
    "  a rule of the table. INPUT is one of:\n"
    "    CSV or TSV with a header line (UTF-8 with or without BOM, or GBK; LF or CR LF)\n"
    "      naming its columns in any order: 号段/号码/prefix/phone, 省份/省/province,\n"
    "      城市/市/city, 运营商/isp/carrier, 区号/area_code/city_code, and optionally\n"
    "      卡类型/card_type; other columns are ignored\n"
    "    phone.dat (by the name's .dat, or a NUL among the first 8 bytes)\n"
    "    the table's own format (it begins with seven digits and a comma)\n"
    "  --over BASE    merge INPUT over BASE, a table in any of these formats: a row of\n"
    "                 INPUT replaces BASE's row of its prefix or adds one\n"
    "  --names TABLE  the table whose city names the import follows (default: the\n"
    "                 shipped table, share/movaro/tablegen/prefixes.txt when installed)\n"
    "  --data DIR     the generator's data, for cities.txt, renames.txt and area_codes.txt\n"
    "                 (default: the shipped data, share/movaro/tablegen/data when installed)\n"
    "  --max-problems N\n"
    "                 show at most N distinct problems (default 200); all are counted\n"
    "  --skip-bad-rows REPORT\n"
    "                 leave out the rows that cannot be stored and import the rest; each\n"
    "                 row left out is written to REPORT with its reason\n"
    "  --output FILE  where to write the table, a regular file or none yet; written only\n"
    "                 when INPUT is accepted\n";

int RunImportCommand(int argc, char** argv) {
  std::string base_path;
  std::string names_path = DefaultNamesTable().string();
  std::filesystem::path data_dir = DefaultDataDir();
  std::string output;
  std::string input_path;
  std::string report_path;
  std::size_t max_problems = kShownProblems;
  for (int i = 1; i < argc; ++i) {
    const bool has_value = i + 1 < argc;
    if (std::strcmp(argv[i], "--over") == 0 && has_value) {
      base_path = argv[++i];
    } else if (std::strcmp(argv[i], "--names") == 0 && has_value) {
      names_path = argv[++i];
    } else if (std::strcmp(argv[i], "--data") == 0 && has_value) {
      data_dir = argv[++i];
    } else if (std::strcmp(argv[i], "--skip-bad-rows") == 0 && has_value) {
      report_path = argv[++i];
    } else if (std::strcmp(argv[i], "--max-problems") == 0 && has_value &&
               ParseCount(argv[i + 1])) {
      max_problems = *ParseCount(argv[++i]);
    } else if ((std::strcmp(argv[i], "--output") == 0 || std::strcmp(argv[i], "-o") == 0) &&
               has_value) {
      output = argv[++i];
    } else if (argv[i][0] != '-' && input_path.empty()) {
      input_path = argv[i];
    } else {
      std::cerr << kImportUsage;
      return 2;
    }
  }
  if (output.empty() || input_path.empty()) {
    std::cerr << kImportUsage;
    return 2;
  }

  std::string unreadable;
  const std::optional<tableimport::ConventionFiles> files =
      tableimport::ReadConventionFiles(names_path, data_dir, unreadable);
  if (!files) {
    std::cerr << "tablegen: cannot read " << unreadable << '\n';
    return 2;
  }
  std::optional<tableimport::TableConventions> conventions;
  try {
    conventions.emplace(*files);
  } catch (const std::exception& error) {
    std::cerr << "tablegen: " << names_path << ": " << error.what() << '\n';
    return 2;
  }

  std::optional<tableimport::TableFile> base;
  if (!base_path.empty() && !(base = ReadTableFile(base_path))) return 2;
  const std::optional<tableimport::TableFile> input = ReadTableFile(input_path);
  if (!input) return 2;

  const tableimport::ImportedTable table = tableimport::ImportTable(
      *input, base ? &*base : nullptr, *conventions, {.skip_bad_rows = !report_path.empty()});
  for (const std::string& note : table.notes) std::cerr << "tablegen: " << note << '\n';
  if (!table.problems.empty()) {
    for (std::size_t i = 0; i < table.problems.size() && i < max_problems; ++i) {
      std::cerr << table.problems[i] << '\n';
    }
    if (table.problems.size() > max_problems) {
      std::cerr << "tablegen: " << table.problems.size() - max_problems
                << " more distinct problems not shown (--max-problems)\n";
    }
    std::cerr << "tablegen: " << input_path
              << " refused, nothing written; problems by rule: " << ByRule(table) << '\n'
              << "tablegen: " << table.problem_count << " problems in all\n";
    return 1;
  }
  std::string why;
  if (!report_path.empty()) {
    std::string report;
    for (const std::string& line : table.skipped) report += line + '\n';
    if (!record::WriteFileBytes(report_path, report, why)) {
      std::cerr << "tablegen: cannot write " << report_path << ": " << why << '\n';
      return 1;
    }
  }
  if (!record::WriteFileBytes(output, table.bytes, why)) {
    std::cerr << "tablegen: cannot write " << output << ": " << why << '\n';
    return 1;
  }
  std::cout << "tablegen: " << table.records.size() << " records from " << input_path << " ("
            << tableimport::FormatName(input->format) << ")"
            << (base ? " over " + base_path : std::string()) << " written to " << output << '\n';
  if (!report_path.empty()) {
    std::cout << "tablegen: " << table.skipped_rows << " rows skipped"
              << (table.skipped_rows == 0 ? "" : " (" + ByRule(table) + ")")
              << ", each with its reason in " << report_path << '\n';
  }
  return 0;
}

}  // namespace movaro::tablegen
