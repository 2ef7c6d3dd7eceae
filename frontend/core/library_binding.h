#ifndef MOVARO_FRONTEND_CORE_LIBRARY_BINDING_H_
#define MOVARO_FRONTEND_CORE_LIBRARY_BINDING_H_

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "loading/shared_library.h"
#include "movaro.h"

// Binding zhm of the lookup library at run time: where the programs look for the library,
// and the error that they show when it cannot be bound.
namespace telvane::core {

// The failure to load the lookup library or to find zhm in it; what() says which, in Chinese
// (UTF-8), and where the program looked.
class BindError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Returns where the program looks for the lookup library, in order: its own directory, then
// (not on Windows) ../lib and the multiarch directory inside it, where an installed tree keeps
// its libraries.
std::vector<std::filesystem::path> DefaultLibraryDirectories(
    const std::filesystem::path& program_directory);

// The lookup library's zhm, bound by name at its first call and kept until the object goes.
class LibraryBinding {
 public:
  // Binds from the first of `directories` that holds the library file (libMovaro.so.1, else
  // libMovaro.so; Movaro.dll on Windows). Where the platform allows it (not on Windows), a
  // library that none of them holds comes from the system's library search, which leaves out
  // the current directory.
  explicit LibraryBinding(std::vector<std::filesystem::path> directories);

  // Calls zhm(number, buffer), loading the library and looking zhm up first if no call has
  // yet. Throws BindError when either fails; the next call then tries again.
  void Zhm(const char* number, char* buffer);

  // Returns the file that was loaded: a full path, or the bare name that the system's search
  // resolved.
  const std::filesystem::path& loaded_file() const { return loaded_file_; }

 private:
  using ZhmFunction = decltype(&::zhm);

  // Loads the library and looks zhm up; throws BindError.
  void Bind();

  std::vector<std::filesystem::path> directories_;
  std::unique_ptr<movaro::loading::SharedLibrary> library_;
  std::filesystem::path loaded_file_;
  ZhmFunction zhm_ = nullptr;
};

}  // namespace telvane::core

#endif  // MOVARO_FRONTEND_CORE_LIBRARY_BINDING_H_
