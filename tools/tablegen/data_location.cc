#include "tools/tablegen/data_location.h"

#include <system_error>

namespace movaro::tablegen {
namespace {

// Returns the installed data's folder, or empty when the program does not run from an
// installed tree.
std::filesystem::path InstalledShare() {
  const std::filesystem::path share = InstalledDataRoot();
  if (share.empty()) return {};
  std::error_code error;
  return std::filesystem::is_directory(share / "data", error) ? share : std::filesystem::path();
}

}  // namespace

std::filesystem::path DefaultDataDir() {
  const std::filesystem::path share = InstalledShare();
  return share.empty() ? std::filesystem::path(MOVARO_TABLEGEN_DATA_DIR) : share / "data";
}

std::filesystem::path DefaultNamesTable() {
  const std::filesystem::path share = InstalledShare();
  return share.empty() ? std::filesystem::path(MOVARO_TABLEGEN_NAMES_TABLE)
                       : share / "prefixes.txt";
}

}  // namespace movaro::tablegen
