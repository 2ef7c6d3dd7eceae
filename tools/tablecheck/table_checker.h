#ifndef MOVARO_TOOLS_TABLECHECK_TABLE_CHECKER_H_
#define MOVARO_TOOLS_TABLECHECK_TABLE_CHECKER_H_

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/tablecheck/table_statistics.h"

// Checks a prefix table file: GBK records "prefix,area_code,province,city,card_type",
// each ended by CR LF. The lookup finds a record by searching the whole text for the
// prefix and cuts a 51-byte window there; the rules below are what keeps every answer
// whole and unshifted.
namespace movaro::tablecheck {

// What to check.
struct CheckOptions {
  // Accepts any block from 130 to 199, the carrier word 广电, card types without a brand
  // and of any length, and takes a block's carrier word from its own records (per
  // thousand prefixes, since a block may be shared out by its fourth digit). Every
  // invariant of the record format still holds.
  bool all_blocks = false;
  // Holds every city to the current divisions of its province (current_divisions.h), so
  // that no record answers with a name that has since been changed or abolished.
  bool current_divisions = true;
  // How a message names another line of the file ("line N" when unset): the importer
  // names the line of the file that a record came from.
  std::function<std::string(std::size_t line)> line_name = {};
  // How a message shows the GBK bytes of a field (Printable of gbk_names.h when unset): the
  // importer, which has a converter, shows them as UTF-8 text.
  std::function<std::string(std::string_view gbk)> show_field = {};
  // Violations kept in the result; later ones are only counted.
  std::size_t max_violations = 1000;
};

// A broken rule at a line of the file.
struct Violation {
  std::size_t line = 0;  // 1-based
  std::string rule;      // short name of the rule, such as "line-length"
  std::string message;   // what is wrong, field values printable
};

// The outcome of a check.
struct CheckResult {
  std::vector<Violation> violations;  // at most max_violations, in line order
  std::size_t violation_count = 0;    // all of them
  TableStatistics statistics;
};

// Checks the bytes of a table file and counts its figures.
CheckResult CheckTable(std::string_view bytes, const CheckOptions& options = {});

}  // namespace movaro::tablecheck

#endif  // MOVARO_TOOLS_TABLECHECK_TABLE_CHECKER_H_
