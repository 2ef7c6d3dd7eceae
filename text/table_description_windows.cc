#include "text/table_description.h"

#include <windows.h>

#include <vector>

#include "lookup/table_note.h"
#include "text/utf16_windows.h"

namespace movaro::text {

std::optional<std::string> LoadedTableDescription(const void* address) {
  HMODULE module = nullptr;
  if (!GetModuleHandleExW(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          static_cast<LPCWSTR>(address), &module)) {
    return std::nullopt;
  }
  // The version record of the very file that the module was loaded from.
  std::vector<wchar_t> path(MAX_PATH);
  DWORD length;
  while ((length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()))) ==
         path.size()) {
    path.resize(path.size() * 2);
  }
  if (length == 0) return std::nullopt;
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.data(), &ignored);
  if (size == 0) return std::nullopt;
  std::vector<unsigned char> record(size);
  if (!GetFileVersionInfoW(path.data(), 0, size, record.data())) return std::nullopt;
  void* value = nullptr;
  UINT value_length = 0;
  const std::wstring query =
      Widen("\\StringFileInfo\\" MOVARO_VERSION_STRING_BLOCK "\\" MOVARO_TABLE_VERSION_VALUE);
  if (!VerQueryValueW(record.data(), query.c_str(), &value, &value_length) || value_length == 0) {
    return std::nullopt;
  }
  // The length counts the UTF-16 units with the terminating NUL.
  return Narrow(std::wstring_view(static_cast<const wchar_t*>(value), value_length - 1));
}

}  // namespace movaro::text
