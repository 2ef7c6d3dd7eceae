// keyindex TABLE OUTPUT: writes the key index of the table file TABLE as C++ source.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "tools/keyindex/key_index_generator.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: keyindex TABLE OUTPUT\n";
    return 2;
  }
  std::ifstream table(argv[1], std::ios::binary);
  if (!table) {
    std::cerr << "keyindex: cannot read " << argv[1] << '\n';
    return 1;
  }
  const std::string bytes((std::istreambuf_iterator<char>(table)), {});
  const std::string source =
      movaro::keyindex::IndexSource(movaro::keyindex::ScanKeyPositions(bytes), bytes,
                                    std::filesystem::path(argv[1]).filename().string());
  // Written to a temporary file first, so that a failed run leaves no half index behind.
  const std::string temporary = std::string(argv[2]) + ".tmp";
  std::ofstream out(temporary, std::ios::binary);
  out << source;
  out.close();
  if (!out) {
    std::cerr << "keyindex: cannot write " << temporary << '\n';
    return 1;
  }
  // std::filesystem::rename replaces an existing file on Windows too, where std::rename
  // refuses, so that a rebuild can write the index again.
  std::error_code error;
  std::filesystem::rename(temporary, argv[2], error);
  if (error) {
    std::cerr << "keyindex: cannot rename " << temporary << " to " << argv[2] << ": "
              << error.message() << '\n';
    return 1;
  }
  return 0;
}
