// keyindex TABLE OUTPUT: writes the key index of the table file TABLE as C++ source.

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "tools/keyindex/key_index_generator.h"
#include "tools/record/table_file_io.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: keyindex TABLE OUTPUT\n";
    return 2;
  }
  const std::optional<std::string> bytes = movaro::record::ReadFileBytes(argv[1]);
  if (!bytes) {
    std::cerr << "keyindex: cannot read " << argv[1] << '\n';
    return 1;
  }
  const std::string source =
      movaro::keyindex::IndexSource(movaro::keyindex::ScanKeyPositions(*bytes), *bytes,
                                    std::filesystem::path(argv[1]).filename().string());
  // Through a temporary file, so that a failed run leaves no half index behind.
  if (!movaro::record::WriteFileBytes(argv[2], source)) {
    std::cerr << "keyindex: cannot write " << argv[2] << '\n';
    return 1;
  }
  return 0;
}
