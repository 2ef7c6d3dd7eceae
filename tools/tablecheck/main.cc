// tablecheck: checks a prefix table file and prints its figures.

#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "tools/record/table_file_io.h"
#include "tools/tablecheck/table_checker.h"
#include "tools/tablecheck/table_statistics.h"

int main(int argc, char** argv) {
  movaro::tablecheck::CheckOptions options;
  bool quiet = false;
  const char* path = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quiet") == 0) {
      quiet = true;
    } else if (std::strcmp(argv[i], "--all-blocks") == 0) {
      options.all_blocks = true;
    } else if (std::strcmp(argv[i], "--any-city") == 0) {
      options.current_divisions = false;
    } else if (argv[i][0] == '-' || path != nullptr) {
      path = nullptr;
      break;
    } else {
      path = argv[i];
    }
  }
  if (path == nullptr) {
    std::cerr << "usage: tablecheck [--quiet] [--all-blocks] [--any-city] FILE\n";
    return 2;
  }
  const std::optional<std::string> bytes = movaro::record::ReadFileBytes(path);
  if (!bytes) {
    std::cerr << "tablecheck: cannot read " << path << '\n';
    return 2;
  }
  const movaro::tablecheck::CheckResult result = movaro::tablecheck::CheckTable(*bytes, options);
  for (const auto& violation : result.violations) {
    std::cerr << path << ':' << violation.line << ": " << violation.rule << ": "
              << violation.message << '\n';
  }
  if (result.violation_count > result.violations.size()) {
    std::cerr << path << ": " << result.violation_count - result.violations.size()
              << " more violations not shown\n";
  }
  if (!quiet) movaro::tablecheck::PrintStatistics(std::cout, path, result.statistics);
  return result.violation_count == 0 ? 0 : 1;
}
