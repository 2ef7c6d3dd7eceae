#include <system_error>

#include "tools/tablegen/data_location.h"

namespace movaro::tablegen {

std::filesystem::path InstalledDataRoot() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return program.parent_path().parent_path() / "share" / "movaro" / "tablegen";
}

}  // namespace movaro::tablegen
