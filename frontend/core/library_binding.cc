#include "frontend/core/library_binding.h"

#include <system_error>
#include <utility>

#include "frontend/core/build_settings.h"

namespace movaro::core {
namespace {

constexpr char kLibraryName[] = "Movaro";
constexpr char kEntryName[] = "zhm";

}  // namespace

std::vector<std::filesystem::path> DefaultLibraryDirectories(
    const std::filesystem::path& program_directory) {
  std::vector<std::filesystem::path> dirs = {program_directory, program_directory / ".." / "lib"};
  if (kLibraryArchitecture[0] != '\0') {
    dirs.push_back(program_directory / ".." / "lib" / kLibraryArchitecture);
  }
  return dirs;
}

LibraryBinding::LibraryBinding(std::vector<std::filesystem::path> directories)
    : directories_(std::move(directories)) {}

void LibraryBinding::Zhm(const char* number, char* buffer) {
  if (zhm_ == nullptr) Bind();
  zhm_(number, buffer);
}

void LibraryBinding::Bind() {
  const std::string file_name = SharedLibrary::FileName(kLibraryName);
  std::filesystem::path file = file_name;
  for (const auto& dir : directories_) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(dir / file_name, ec)) {
      file = (dir / file_name).lexically_normal();
      break;
    }
  }

  std::string error;
  auto library = SharedLibrary::Open(file, &error);
  if (library == nullptr) {
    std::string searched;
    for (const auto& dir : directories_) searched += "\n  " + dir.lexically_normal().string();
    if (!file.has_parent_path()) {
      throw BindError("The lookup library " + file_name +
                      " was found neither in these directories:" + searched +
                      "\nnor in the system's library path.\n" + error);
    }
    throw BindError("The lookup library " + file.string() + " could not be loaded.\n" + error);
  }
  void* entry = library->Symbol(kEntryName);
  if (entry == nullptr) {
    throw BindError("The lookup library " + file.string() + " has no function " + kEntryName + ".");
  }
  zhm_ = reinterpret_cast<ZhmFunction>(entry);
  library_ = std::move(library);
  loaded_file_ = std::move(file);
}

}  // namespace movaro::core
