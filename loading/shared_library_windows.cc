#include <windows.h>

#include <array>

#include "loading/shared_library.h"
#include "text/utf16_windows.h"

namespace movaro::loading {
namespace {

// Returns the system's text for `code` in the user's language, without its line end, with
// its insert %1 filled with `file`; empty when the system has none.
std::string SystemText(DWORD code, const std::wstring& file) {
  // The loader's texts name at most the file, as %1; any other insert gets an empty text
  // rather than whatever lies beyond a shorter array.
  std::array<DWORD_PTR, 99> inserts;
  inserts.fill(reinterpret_cast<DWORD_PTR>(L""));
  inserts[0] = reinterpret_cast<DWORD_PTR>(file.c_str());
  wchar_t* text = nullptr;
  // Language 0 is the thread's, then the user's, then the system's language.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ARGUMENT_ARRAY,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0,
      reinterpret_cast<va_list*>(inserts.data()));
  std::string result;
  if (length > 0) {
    result = movaro::text::Narrow(std::wstring_view(text, length));
    while (!result.empty() && (result.back() == '\n' || result.back() == '\r')) result.pop_back();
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

bool SharedLibrary::SearchesSystem() { return false; }

std::unique_ptr<SharedLibrary> SharedLibrary::Open(const std::filesystem::path& file,
                                                   LoadFailure& failure) {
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
    const DWORD code = GetLastError();
    failure = {code, SystemText(code, full.wstring())};
    return nullptr;
  }
  return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle));
}

SharedLibrary::~SharedLibrary() { FreeLibrary(static_cast<HMODULE>(handle_)); }

void* SharedLibrary::Symbol(const char* name) const {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

}  // namespace movaro::loading
