#include <dlfcn.h>

#include "frontend/core/shared_library.h"

namespace movaro::core {

std::string SharedLibrary::FileName(std::string_view base) {
  return "lib" + std::string(base) + ".so";
}

std::unique_ptr<SharedLibrary> SharedLibrary::Open(const std::filesystem::path& file,
                                                   std::string* error) {
  // A name without a slash makes dlopen search LD_LIBRARY_PATH, the run path and the loader's
  // cache and default directories; none of them is the current directory.
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* message = dlerror();
    *error = message != nullptr ? message : "dlopen failed";
    return nullptr;
  }
  return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle));
}

SharedLibrary::~SharedLibrary() { dlclose(handle_); }

void* SharedLibrary::Symbol(const char* name) const { return dlsym(handle_, name); }

}  // namespace movaro::core
