#ifndef MOVARO_LOADING_SHARED_LIBRARY_H_
#define MOVARO_LOADING_SHARED_LIBRARY_H_

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Loading a shared library at run time and finding its functions, with the file names and
// directories of the platform.
namespace movaro::loading {

// A shared library loaded at run time, unloaded when the object goes. One implementation per
// platform (shared_library_posix.cc, shared_library_windows.cc); the build picks one.
class SharedLibrary {
 public:
  // Returns the platform's file name for a library called `base`: libbase.so or base.dll.
  static std::string FileName(std::string_view base);

  // Returns the file names that a library called `base` of major version `major` goes by, in
  // the order to try: libbase.so.major, then libbase.so; or base.dll alone.
  static std::vector<std::string> FileNames(std::string_view base, int major);

  // Returns where a program in `program_directory` finds the libraries of its own tree, in
  // order, its own directory first: on Windows that directory alone; elsewhere also ../lib
  // and the multiarch directory inside it, where an installed tree keeps its libraries.
  static std::vector<std::filesystem::path> TreeDirectories(
      const std::filesystem::path& program_directory);

  // Returns whether a library that the program's own tree lacks may come from the system's
  // library search: elsewhere, where installed libraries live in the system's directories, it
  // may; on Windows, where a program's DLLs sit beside it and a DLL of the same name anywhere
  // else belongs to another program, it may not.
  static bool SearchesSystem();

  // Why a library could not be loaded.
  struct LoadFailure {
    // The system's code for the failure, where the system gives one.
    std::optional<unsigned long> code;
    // The loader's own words (UTF-8), in the user's language, naming the file where they
    // name one.
    std::string text;
  };

  // Loads `file`: a path with a directory loads exactly that file, a bare name goes through the
  // system's library search without the current directory. Returns null and fills `failure`
  // when the library cannot be loaded.
  static std::unique_ptr<SharedLibrary> Open(const std::filesystem::path& file,
                                             LoadFailure& failure);

  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;
  ~SharedLibrary();

  // Returns the address of the exported symbol `name`, or null when the library has none.
  void* Symbol(const char* name) const;

 private:
  explicit SharedLibrary(void* handle) : handle_(handle) {}

  void* handle_;
};

}  // namespace movaro::loading

#endif  // MOVARO_LOADING_SHARED_LIBRARY_H_
