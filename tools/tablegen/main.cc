// tablegen: writes the prefix table, generated from libphonenumber's geocoding data or
// imported from a table of one's own.

#include <cstring>
#include <iostream>

#include "tools/tablegen/commands.h"

int main(int argc, char** argv) {
  if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::cout << movaro::tablegen::kGenerateUsage << '\n' << movaro::tablegen::kImportUsage;
    return 0;
  }
  if (argc >= 2 && std::strcmp(argv[1], "import") == 0) {
    return movaro::tablegen::RunImportCommand(argc - 1, argv + 1);
  }
  return movaro::tablegen::RunGenerateCommand(argc, argv);
}
