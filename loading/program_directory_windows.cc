#include "loading/program_directory_windows.h"

#include <windows.h>

#include <string>

namespace movaro::loading {

std::filesystem::path ProgramDirectory() {
  std::wstring file(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, file.data(), static_cast<DWORD>(file.size()));
    // A path that fills the buffer may have been cut: try again with twice the room.
    if (length < file.size()) {
      file.resize(length);
      break;
    }
    file.resize(file.size() * 2);
  }
  return std::filesystem::path(file).parent_path();
}

}  // namespace movaro::loading
