#include <windows.h>

#include "frontend/core/shared_library.h"
#include "text/utf16_windows.h"

namespace telvane::core {
namespace {

// Returns the system's text for the calling thread's last error, in UTF-8.
std::string LastErrorText() {
  const DWORD code = GetLastError();
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string result = "error " + std::to_string(code);
  if (length > 0) {
    std::string utf8 = movaro::text::Narrow(std::wstring_view(text, length));
    while (!utf8.empty() && (utf8.back() == '\n' || utf8.back() == '\r')) utf8.pop_back();
    result += ": " + utf8;
  }
  LocalFree(text);
  return result;
}

}  // namespace

std::string SharedLibrary::FileName(std::string_view base) { return std::string(base) + ".dll"; }

std::vector<std::string> SharedLibrary::FileNames(std::string_view base, int) {
  // A DLL's version lives in its version record, not in its file name.
  return {FileName(base)};
}

std::vector<std::filesystem::path> SharedLibrary::TreeDirectories(
    const std::filesystem::path& program_directory) {
  // A Windows program keeps its DLLs beside itself.
  return {program_directory};
}

std::unique_ptr<SharedLibrary> SharedLibrary::Open(const std::filesystem::path& file,
                                                   std::string& error) {
  // The default search directories are the program's own directory, System32 and the
  // directories added by the process; unlike plain LoadLibrary they leave out the current one.
  // A file with a directory is loaded by its full path, and the DLLs that it imports are
  // searched for beside it and in the default directories, again not in the current one.
  DWORD flags = LOAD_LIBRARY_SEARCH_DEFAULT_DIRS;
  std::filesystem::path full = file;
  if (file.has_parent_path()) {
    std::error_code ec;
    full = std::filesystem::absolute(file, ec);
    if (ec) full = file;
    flags |= LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR;
  }
  HMODULE handle = LoadLibraryExW(full.c_str(), nullptr, flags);
  if (handle == nullptr) {
    error = LastErrorText();
    return nullptr;
  }
  return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle));
}

SharedLibrary::~SharedLibrary() { FreeLibrary(static_cast<HMODULE>(handle_)); }

void* SharedLibrary::Symbol(const char* name) const {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

}  // namespace telvane::core
