// movaro.exe's binding of the lookup library: Movaro.dll of the program's own folder, loaded
// by its full path at run time, never a DLL of that name from anywhere else.
#ifndef MOVARO_PROGRAMS_MOVARO_DLL_BINDING_H_
#define MOVARO_PROGRAMS_MOVARO_DLL_BINDING_H_

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "loading/shared_library.h"
#include "programs/movaro/lookup_function.h"

namespace movaro::tool {

// Movaro.dll of one folder with its zhm, bound while the object lives. A folder without it is
// a failure: a DLL of the same name in the current folder, on PATH or in System32 belongs to
// another program.
class DllBinding {
 public:
  // Binds Movaro.dll of `directory`; returns null and sets `error` to a message (UTF-8) that
  // names the file and what is wrong with it when the file is missing, cannot be loaded or
  // has no zhm.
  static std::unique_ptr<DllBinding> Bind(const std::filesystem::path& directory,
                                          std::string& error);

  // Returns the library's zhm.
  LookupFunction lookup() const { return lookup_; }

 private:
  DllBinding(std::unique_ptr<loading::SharedLibrary> library, LookupFunction lookup)
      : library_(std::move(library)), lookup_(lookup) {}

  std::unique_ptr<loading::SharedLibrary> library_;
  LookupFunction lookup_;
};

}  // namespace movaro::tool

#endif  // MOVARO_PROGRAMS_MOVARO_DLL_BINDING_H_
