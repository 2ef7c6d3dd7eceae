// tablegen: writes the prefix table, generated from libphonenumber's geocoding data or
// imported from a table of one's own, and reports on tables.

#include <cstring>
#include <iostream>

#include "tools/tablegen/commands.h"

int main(int argc, char** argv) {
  if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::cout << movaro::tablegen::kGenerateUsage << '\n'
              << movaro::tablegen::kImportUsage << '\n'
              << movaro::tablegen::kReportUsage;
    return 0;
  }
  if (argc >= 2 && std::strcmp(argv[1], "--version") == 0) {
    return movaro::tablegen::RunVersionCommand();
  }
  if (argc >= 2 && std::strcmp(argv[1], "diff") == 0) {
    return movaro::tablegen::RunDiffCommand(argc - 1, argv + 1);
  }
  if (argc >= 2 && std::strcmp(argv[1], "coverage") == 0) {
    return movaro::tablegen::RunCoverageCommand(argc - 1, argv + 1);
  }
  if (argc >= 2 && std::strcmp(argv[1], "import") == 0) {
    return movaro::tablegen::RunImportCommand(argc - 1, argv + 1);
  }
  return movaro::tablegen::RunGenerateCommand(argc, argv);
}
