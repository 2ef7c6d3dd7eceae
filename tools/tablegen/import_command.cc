// The import command: tablegen import [--over BASE] [--names TABLE] [--data DIR]
// --output FILE INPUT

#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "tools/record/table_file_io.h"
#include "tools/tablegen/commands.h"
#include "tools/tablegen/data_location.h"
#include "tools/tableimport/table_conventions.h"
#include "tools/tableimport/table_import.h"

namespace movaro::tablegen {
namespace {

// Problems shown; the rest are counted.
constexpr std::size_t kShownProblems = 200;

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
    "usage: tablegen import [--over BASE] [--names TABLE] [--data DIR] --output FILE INPUT\n"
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
    "  --data DIR     the generator's data, for cities.txt (default: the shipped data,\n"
    "                 share/movaro/tablegen/data when installed)\n"
    "  --output FILE  where to write the table; written only when INPUT is accepted\n";

int RunImportCommand(int argc, char** argv) {
  std::string base_path;
  std::string names_path = DefaultNamesTable().string();
  std::filesystem::path data_dir = DefaultDataDir();
  std::string output;
  std::string input_path;
  for (int i = 1; i < argc; ++i) {
    const bool has_value = i + 1 < argc;
    if (std::strcmp(argv[i], "--over") == 0 && has_value) {
      base_path = argv[++i];
    } else if (std::strcmp(argv[i], "--names") == 0 && has_value) {
      names_path = argv[++i];
    } else if (std::strcmp(argv[i], "--data") == 0 && has_value) {
      data_dir = argv[++i];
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

  const std::optional<std::string> names = record::ReadFileBytes(names_path);
  const std::optional<std::string> cities = record::ReadFileBytes(data_dir / "cities.txt");
  const std::optional<std::string> renames = record::ReadFileBytes(data_dir / "renames.txt");
  if (!names || !cities || !renames) {
    std::cerr << "tablegen: cannot read "
              << (!names ? names_path
                         : (data_dir / (cities ? "renames.txt" : "cities.txt")).string())
              << '\n';
    return 2;
  }
  std::optional<tableimport::TableConventions> conventions;
  try {
    conventions.emplace(*names, *cities, *renames);
  } catch (const std::exception& error) {
    std::cerr << "tablegen: " << names_path << ": " << error.what() << '\n';
    return 2;
  }

  std::optional<tableimport::TableFile> base;
  if (!base_path.empty() && !(base = ReadTableFile(base_path))) return 2;
  const std::optional<tableimport::TableFile> input = ReadTableFile(input_path);
  if (!input) return 2;

  const tableimport::ImportedTable table =
      tableimport::ImportTable(*input, base ? &*base : nullptr, *conventions);
  for (std::size_t i = 0; i < table.problems.size() && i < kShownProblems; ++i) {
    std::cerr << table.problems[i] << '\n';
  }
  if (table.problems.size() > kShownProblems) {
    std::cerr << "tablegen: " << table.problems.size() - kShownProblems
              << " more problems not shown\n";
  }
  if (!table.problems.empty()) {
    std::cerr << "tablegen: " << input_path << " refused: nothing written\n";
    return 1;
  }
  if (!record::WriteFileBytes(output, table.bytes)) {
    std::cerr << "tablegen: cannot write " << output << '\n';
    return 1;
  }
  std::cout << "tablegen: " << table.records.size() << " records from " << input_path << " ("
            << tableimport::FormatName(input->format) << ")"
            << (base ? " over " + base_path : std::string()) << " written to " << output << '\n';
  return 0;
}

}  // namespace movaro::tablegen
