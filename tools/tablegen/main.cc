// tablegen: writes the prefix table derived from libphonenumber's geocoding data.

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>

#include "tools/tablegen/phone_number_geocoder.h"
#include "tools/tablegen/table_generator.h"

namespace {

constexpr char kUsage[] =
    "usage: tablegen [--all-blocks] [--data DIR] [--divisions FILE] --output FILE\n"
    "  --all-blocks      every block that blocks.txt lists, not only the shipped table's\n"
    "  --data DIR        the curated data (default: " MOVARO_TABLEGEN_DATA_DIR
    ")\n"
    "  --divisions FILE  also write the current divisions that tablecheck embeds\n"
    "  --output FILE     where to write the table (GBK, CR LF)\n";

// Writes `bytes` to `path` through a temporary file beside it, so that a failed run
// leaves the old file whole.
bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  const std::filesystem::path temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  return !error;
}

}  // namespace

int main(int argc, char** argv) {
  movaro::tablegen::GeneratorOptions options;
  std::filesystem::path data_dir = MOVARO_TABLEGEN_DATA_DIR;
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
      std::cerr << kUsage;
      return 2;
    }
  }
  if (output.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  try {
    const movaro::tablegen::GeneratorData data = movaro::tablegen::LoadGeneratorData(data_dir);
    const movaro::tablegen::GeneratedTable table =
        movaro::tablegen::GenerateTable(movaro::tablegen::PhoneNumberGeocoder(), data, options);
    for (const std::string& note : table.notes) std::cerr << "tablegen: " << note << '\n';
    for (const auto& [path, bytes] :
         {std::pair{output, table.bytes},
          std::pair{divisions,
                    divisions.empty() ? "" : movaro::tablegen::DivisionListBytes(data)}}) {
      if (!path.empty() && !WriteFile(path, bytes)) {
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
