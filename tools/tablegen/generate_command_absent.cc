// The generate command, in builds without libphonenumber: the import command works, the
// generator does not.

#include <iostream>

#include "tools/tablegen/commands.h"

namespace movaro::tablegen {

const std::string_view kGenerateUsage =
    "usage: tablegen [--all-blocks] [--data DIR] --output FILE\n"
    "  (not in this build: it was configured without libphonenumber-dev)\n";

int RunGenerateCommand(int, char**) {
  std::cerr << "tablegen: this build cannot generate the table: it was configured without "
               "libphonenumber (libphonenumber-dev); the import command works\n";
  return 2;
}

}  // namespace movaro::tablegen
