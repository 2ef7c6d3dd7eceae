// The generate command, in builds with libphonenumber.

#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "tools/tablegen/commands.h"
#include "tools/tablegen/phone_number_geocoder.h"
#include "tools/tablegen/table_file_io.h"
#include "tools/tablegen/table_generator.h"

namespace movaro::tablegen {

const std::string_view kGenerateUsage =
    "usage: tablegen [--all-blocks] [--data DIR] --output FILE\n"
    "  writes the table derived from libphonenumber's geocoding data\n"
    "  --all-blocks  every block that blocks.txt lists, not only the shipped table's\n"
    "  --data DIR    the curated data (default: " MOVARO_TABLEGEN_DATA_DIR
    ")\n"
    "  --output FILE where to write the table (GBK, CR LF)\n";

int RunGenerateCommand(int argc, char** argv) {
  GeneratorOptions options;
  std::filesystem::path data_dir = MOVARO_TABLEGEN_DATA_DIR;
  std::filesystem::path output;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--all-blocks") == 0) {
      options.all_blocks = true;
    } else if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) {
      data_dir = argv[++i];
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
    const GeneratedTable table =
        GenerateTable(PhoneNumberGeocoder(), LoadGeneratorData(data_dir), options);
    for (const std::string& note : table.notes) std::cerr << "tablegen: " << note << '\n';
    if (!WriteFileBytes(output, table.bytes)) {
      std::cerr << "tablegen: cannot write " << output.string() << '\n';
      return 1;
    }
  } catch (const std::exception& error) {
    std::cerr << "tablegen: " << error.what() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace movaro::tablegen
