#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>

#include "loading/shared_library.h"
#include "utf8/zhm_binding.h"

namespace movaro::utf8 {
namespace {

// Returns the folder of the DLL that holds this code, or nothing when Windows cannot say.
std::filesystem::path OwnFolder() {
  HMODULE module = nullptr;
  if (!GetModuleHandleExW(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          reinterpret_cast<LPCWSTR>(&OwnFolder), &module)) {
    return {};
  }
  // A path may be longer than MAX_PATH; the size returned equals the room when it was cut.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD size = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
    if (size == 0) return {};
    if (size < path.size()) {
      path.resize(size);
      return std::filesystem::path(path).parent_path();
    }
    path.resize(path.size() * 2);
  }
}

// Movaro.dll, loaded from this DLL's folder, for as long as this DLL is loaded; null when it
// could not be.
std::unique_ptr<loading::SharedLibrary> library;
ZhmFunction zhm_function = nullptr;

// Binds zhm once for every thread: by full path, since the DLL search of a process begins in
// the folder of its program, where another program's Movaro.dll may lie.
BOOL CALLBACK Bind(PINIT_ONCE, PVOID, PVOID*) {
  const std::filesystem::path folder = OwnFolder();
  if (folder.empty()) return TRUE;
  loading::SharedLibrary::LoadFailure failure;
  library =
      loading::SharedLibrary::Open(folder / loading::SharedLibrary::FileName("Movaro"), failure);
  if (library != nullptr) {
    zhm_function = reinterpret_cast<ZhmFunction>(library->Symbol("zhm"));
  }
  return TRUE;
}

}  // namespace

ZhmFunction BoundZhm() {
  static INIT_ONCE once = INIT_ONCE_STATIC_INIT;
  InitOnceExecuteOnce(&once, Bind, nullptr, nullptr);
  return zhm_function;
}

}  // namespace movaro::utf8
