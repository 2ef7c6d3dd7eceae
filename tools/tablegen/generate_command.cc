// The generate command: the table from the vendored release of libphonenumber's data.

#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>

#include "tools/record/table_file_io.h"
#include "tools/tablegen/commands.h"
#include "tools/tablegen/data_location.h"
#include "tools/tablegen/open_data.h"
#include "tools/tablegen/table_generator.h"

namespace movaro::tablegen {

const std::string_view kGenerateUsage =
    "usage: tablegen [--all-blocks] [--data DIR] [--divisions FILE] --output FILE\n"
    "  writes the table derived from libphonenumber's geocoding data (DIR/libphonenumber/)\n"
    "  --all-blocks      every block that blocks.txt lists, not only the shipped table's\n"
    "  --data DIR        the curated data (default: the shipped data,\n"
    "                    share/movaro/tablegen/data when installed)\n"
    "  --divisions FILE  also write the current divisions that tablecheck embeds\n"
    "  --output FILE     where to write the table (GBK, CR LF)\n";

int RunVersionCommand() {
  try {
    std::cout << "tablegen " MOVARO_VERSION "\ndata: " << DescribeGeneratorData(DefaultDataDir())
              << '\n';
  } catch (const std::exception& error) {
    std::cerr << "tablegen: " << error.what() << '\n';
    return 1;
  }
  return 0;
}

int RunGenerateCommand(int argc, char** argv) {
  GeneratorOptions options;
  std::filesystem::path data_dir = DefaultDataDir();
  std::filesystem::path output;
  std::filesystem::path divisions;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--all-blocks") == 0) {
      options.all_blocks = true;
    } else if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) {
      data_dir = argv[++i];
    } else if (std::strcmp(argv[i], "--divisions") == 0 && i + 1 < argc) {
      divisions = argv[++i];
    } else if ((std::strcmp(argv[i], "--output") == 0 || std::strcmp(argv[i], "-o") == 0) &&
               i + 1 < argc) {
      output = argv[++i];
    } else {
      std::cerr << kGenerateUsage;
      return 2;
    }
  }
  if (output.empty()) {
    std::cerr << kGenerateUsage;
    return 2;
  }
  try {
    const GeneratorData data = LoadGeneratorData(data_dir);
    const GeneratedTable table =
        GenerateTable(LoadOpenData(data_dir / "libphonenumber"), data, options);
    for (const std::string& note : table.notes) std::cerr << "tablegen: " << note << '\n';
    for (const auto& [path, bytes] :
         {std::pair{output, table.bytes},
          std::pair{divisions, divisions.empty() ? "" : DivisionListBytes(data)}}) {
      if (!path.empty() && !record::WriteFileBytes(path, bytes)) {
        std::cerr << "tablegen: cannot write " << path.string() << '\n';
        return 1;
      }
    }
  } catch (const std::exception& error) {
    std::cerr << "tablegen: " << error.what() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace movaro::tablegen
