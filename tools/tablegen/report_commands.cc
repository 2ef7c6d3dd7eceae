// The commands that read tables and report on them: tablegen diff OLD NEW and
// tablegen coverage TABLE.

#include <charconv>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "text/encoding.h"
#include "tools/record/table_file_io.h"
#include "tools/tablegen/commands.h"
#include "tools/tablegen/table_coverage.h"
#include "tools/tablegen/table_diff.h"

namespace movaro::tablegen {
namespace {

// Examples of each kind of change shown per block, unless told otherwise.
constexpr std::size_t kDefaultExamples = 3;

// Reads the table file `path`; prints why not and returns nullopt.
std::optional<RecordsByPrefix> ReadTable(const std::string& path) {
  const std::optional<std::string> bytes = record::ReadFileBytes(path);
  if (!bytes) {
    std::cerr << "tablegen: cannot read " << path << '\n';
    return std::nullopt;
  }
  std::size_t bad_line = 0;
  std::optional<RecordsByPrefix> records = ParseTableRecords(*bytes, bad_line);
  if (!records) {
    std::cerr << path << ":" << bad_line << ": not a record of the table's format\n";
  }
  return records;
}

// Writes `report`, whose records are GBK as the tables hold them, to standard output in
// UTF-8.
void Print(const std::string& report) {
  const text::Converter to_utf8{text::Charset::kGbk, text::Charset::kUtf8,
                                text::Replacement::kReplacementCharacter};
  std::string utf8;
  to_utf8.Append(report, utf8);
  std::cout << utf8;
}

}  // namespace

const std::string_view kReportUsage =
    "usage: tablegen diff [--examples N] OLD NEW\n"
    "  prints the prefixes added, removed and changed from table OLD to table NEW, per\n"
    "  block, with up to N examples of each (default 3), and the totals\n"
    "usage: tablegen coverage TABLE\n"
    "  prints the records of each block of 130 to 199 and the blocks without any\n"
    "usage: tablegen --version\n"
    "  prints the version and the data that the tables are generated from\n";

int RunDiffCommand(int argc, char** argv) {
  std::size_t examples = kDefaultExamples;
  int first = 1;
  if (argc >= 3 && std::strcmp(argv[1], "--examples") == 0) {
    const char* end = argv[2] + std::strlen(argv[2]);
    if (std::from_chars(argv[2], end, examples).ptr != end) {
      std::cerr << kReportUsage;
      return 2;
    }
    first = 3;
  }
  if (argc - first != 2) {
    std::cerr << kReportUsage;
    return 2;
  }
  const std::optional<RecordsByPrefix> old_records = ReadTable(argv[first]);
  const std::optional<RecordsByPrefix> new_records = ReadTable(argv[first + 1]);
  if (!old_records || !new_records) return 1;
  Print(FormatTableDiff(DiffTables(*old_records, *new_records), *old_records, *new_records,
                        examples));
  return 0;
}

int RunCoverageCommand(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << kReportUsage;
    return 2;
  }
  const std::optional<RecordsByPrefix> records = ReadTable(argv[1]);
  if (!records) return 1;
  Print(FormatCoverage(*records));
  return 0;
}

}  // namespace movaro::tablegen
