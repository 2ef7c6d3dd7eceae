#include <windows.h>

#include <vector>

#include "tools/tablegen/data_location.h"

namespace movaro::tablegen {

std::filesystem::path ProgramPath() {
  std::vector<wchar_t> path(MAX_PATH);
  DWORD length;
  while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) ==
         path.size()) {
    path.resize(path.size() * 2);
  }
  return length == 0 ? std::filesystem::path() : std::filesystem::path(path.data());
}

}  // namespace movaro::tablegen
