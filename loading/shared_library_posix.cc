#include <dlfcn.h>

#include "loading/shared_library.h"

namespace movaro::loading {
namespace {

// Multiarch directory name inside lib/ (such as x86_64-linux-gnu), or empty where there is none.
constexpr char kLibraryArchitecture[] = MOVARO_LIBRARY_ARCHITECTURE;

}  // namespace

std::string SharedLibrary::FileName(std::string_view base) {
  return "lib" + std::string(base) + ".so";
}

std::vector<std::string> SharedLibrary::FileNames(std::string_view base, int major) {
  // The versioned name is the one that a run-time package installs; the bare .so comes with
  // the development files and with a build tree.
  const std::string file = FileName(base);
  return {file + "." + std::to_string(major), file};
}

std::vector<std::filesystem::path> SharedLibrary::TreeDirectories(
    const std::filesystem::path& program_directory) {
  std::vector<std::filesystem::path> dirs = {program_directory, program_directory / ".." / "lib"};
  if (kLibraryArchitecture[0] != '\0') {
    dirs.push_back(program_directory / ".." / "lib" / kLibraryArchitecture);
  }
  return dirs;
}

bool SharedLibrary::SearchesSystem() { return true; }

std::unique_ptr<SharedLibrary> SharedLibrary::Open(const std::filesystem::path& file,
                                                   LoadFailure& failure) {
  // A name without a slash makes dlopen search LD_LIBRARY_PATH, the run path and the loader's
  // cache and default directories; none of them is the current directory.
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* message = dlerror();
    // dlerror's text names the file; it has no code to go with it.
    failure = {std::nullopt, message != nullptr ? message : "dlopen failed"};
    return nullptr;
  }
  return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle));
}

SharedLibrary::~SharedLibrary() { dlclose(handle_); }

void* SharedLibrary::Symbol(const char* name) const { return dlsym(handle_, name); }

}  // namespace movaro::loading
