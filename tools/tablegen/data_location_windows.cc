#include <windows.h>

#include <vector>

#include "tools/tablegen/data_location.h"

namespace movaro::tablegen {

std::filesystem::path InstalledDataRoot() {
  std::vector<wchar_t> path(MAX_PATH);
  DWORD length;
  while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) ==
         path.size()) {
    path.resize(path.size() * 2);
  }
  if (length == 0) return {};
  return std::filesystem::path(path.data()).parent_path() / "tablegen";
}

}  // namespace movaro::tablegen
