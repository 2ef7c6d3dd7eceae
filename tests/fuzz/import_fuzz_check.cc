#include "tests/fuzz/import_fuzz_check.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>

#include "lookup/table.h"
#include "lookup/testing/literal_lookup.h"
#include "movaro.h"
#include "text/encoding.h"
#include "tools/record/table_file_io.h"
#include "tools/tablecheck/table_checker.h"
#include "tools/tableimport/delimited_reader.h"
#include "tools/tableimport/own_table_reader.h"
#include "tools/tableimport/phone_dat_reader.h"

namespace movaro::fuzz {
namespace {

using tableimport::TableFormat;

// Ends the run as a finding when `holds` is false.
void Require(bool holds, const char* what, const std::string& detail = "") {
  if (holds) return;
  std::fprintf(stderr, "import fuzzer: %s %s\n", what, detail.c_str());
  std::abort();
}

// The conventions of the shipped table, read once.
const tableimport::TableConventions& Conventions() {
  static const auto* conventions = [] {
    std::string unreadable;
    const std::optional<tableimport::ConventionFiles> files =
        tableimport::ReadConventionFiles(MOVARO_FUZZ_NAMES_TABLE, MOVARO_FUZZ_DATA_DIR, unreadable);
    Require(files.has_value(), "cannot read", unreadable);
    return new tableimport::TableConventions(*files);
  }();
  return *conventions;
}

// Returns the rows that the reader of `format` finds in `bytes`.
tableimport::SourceTable ReadSource(std::string_view bytes, TableFormat format) {
  switch (format) {
    case TableFormat::kOwn:
      return tableimport::ReadOwnTable(bytes);
    case TableFormat::kCsv:
      return tableimport::ReadDelimitedTable(bytes, ',');
    case TableFormat::kTsv:
      return tableimport::ReadDelimitedTable(bytes, '\t');
    case TableFormat::kPhoneDat:
      return tableimport::ReadPhoneDat(bytes);
  }
  // Reached only by a value outside the enumerators, which yields no rows.
  return {};
}

// Checks that the reference lookup answers every record of `table` with its own fields.
void CheckAnswers(const tableimport::ImportedTable& table) {
  // BuildTableTextFrom takes a bare pointer, so the length travels inside the block: a 32-bit 1,
  // the 32-bit byte count, then the table. Both numbers are stored lowest byte first; a table of
  // 300 bytes (0x12C) starts with 01 00 00 00 2C 01 00 00.
  std::string block;
  const std::uint32_t one = 1;
  const auto size = static_cast<std::uint32_t>(table.bytes.size());
  for (std::uint32_t value : {one, size}) {
    for (int i = 0; i < 4; ++i) block += static_cast<char>(value >> (8 * i) & 0xFF);
  }
  block += table.bytes;
  BuildTableTextFrom(reinterpret_cast<const unsigned char*>(block.data()));
  for (const record::PrefixRecord& record : table.records) {
    const std::string expected = std::string(MOVARO_LABEL_AREA_CODE) + record.area_code + "\r\n" +
                                 MOVARO_LABEL_PROVINCE + record.province + "\r\n" +
                                 MOVARO_LABEL_CITY + record.city + "\r\n" + MOVARO_LABEL_CARD_TYPE +
                                 record.card_type + "\r\n";
    const std::string answer = testing::LiteralAnswer(record.prefix.c_str()).get();
    Require(answer == expected, "the reference lookup answers another record for", record.prefix);
  }
  // Comes after the last lookup, and leaves the next accepted input free to build its own text.
  ReleaseTableText();
}

// Checks an accepted import of `input` over `base`: it passes the checker, its records are
// rows of the input or the base, and the reference lookup answers them.
void CheckAccepted(const tableimport::ImportedTable& table, std::string_view input,
                   TableFormat format, const tableimport::TableFile* base) {
  tablecheck::CheckOptions options;
  options.all_blocks = true;
  const tablecheck::CheckResult check = tablecheck::CheckTable(table.bytes, options);
  Require(check.violation_count == 0, "an accepted table breaks the checker's rules:",
          check.violations.empty() ? ""
                                   : check.violations[0].rule + ": " + check.violations[0].message);

  // Each record is a row of the input (or the base), with its prefix and area code.
  std::set<std::pair<std::string, std::string>> rows;
  for (const auto& [bytes, row_format] :
       {std::pair{input, format},
        std::pair{base ? std::string_view(base->bytes) : std::string_view(), TableFormat::kOwn}}) {
    for (const tableimport::SourceRow& row : ReadSource(bytes, row_format).rows) {
      rows.emplace(row.prefix, row.area_code);
    }
  }
  std::string bytes;
  for (const record::PrefixRecord& record : table.records) {
    Require(rows.contains({record.prefix, record.area_code}),
            "a record is no row of the input:", record.prefix);
    bytes += record::FormatPrefixRecord(record) + "\r\n";
  }
  Require(bytes == table.bytes, "the table is not its records");
  CheckAnswers(table);
}

}  // namespace

// The name has to match the pattern in CheckImport, and the format the kOwn with which CheckImport
// reads a base again. The rows stand in ascending order of prefix.
const tableimport::TableFile& BaseTable() {
  static const tableimport::TableFile base{
      "base.txt",
      text::ToGbk("1300000,010,北京市,北京市,北京联通GSM卡\r\n"
                  "1300001,0519,江苏省,常州市,江苏联通如意通卡\r\n"
                  "1303002,0451,黑龙江省,哈尔滨市,黑龙江联通校园亲情卡\r\n"
                  "1620000,0771,广西省,南宁市,广西电信卡\r\n"
                  "1899999,0991,新疆,乌鲁木齐,新疆电信CDMA卡\r\n"
                  "1920000,020,广东省,广州市,广东广电卡\r\n"),
      TableFormat::kOwn};
  return base;
}

void CheckImport(std::string_view input, TableFormat format, const tableimport::TableFile* base) {
  const tableimport::TableFile file{"input", std::string(input), format};
  const tableimport::ImportedTable table = tableimport::ImportTable(file, base, Conventions());
  // Leaving out the rows with problems refuses only what cannot be read at all, and whatever
  // it accepts is held to the same checks.
  const tableimport::ImportedTable rest =
      tableimport::ImportTable(file, base, Conventions(), {.skip_bad_rows = true});
  Require(table.problems.empty() || !rest.problems.empty() || rest.skipped_rows > 0,
          "rows were left out, but none is named");
  for (const tableimport::ImportedTable* outcome : {&table, &rest}) {
    if (!outcome->problems.empty()) {
      static const std::regex kProblem("(input|base\\.txt):[0-9]+: [a-z][a-z-]*: [^\n]+");
      for (const std::string& problem : outcome->problems) {
        Require(std::regex_match(problem, kProblem),
                "a problem is not FILE:LINE: rule: message:", problem);
        // Fields are quoted cut short, so no message echoes a large cell.
        Require(problem.size() <= 1024,
                "a problem is longer than 1024 bytes:", problem.substr(0, 200));
      }
      Require(outcome->bytes.empty() && outcome->records.empty(),
              "a refused import yields a table");
      Require(outcome->problem_count >= outcome->problems.size(), "a problem is not counted");
      continue;
    }
    CheckAccepted(*outcome, input, format, base);
  }
}

}  // namespace movaro::fuzz
