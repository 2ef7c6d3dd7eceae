#include "frontend/core/library_binding.h"

#include <system_error>
#include <utility>

namespace telvane::core {
namespace {

constexpr char kLibraryName[] = "Movaro";
// The major version in the library's soname: an incompatible library gets another one.
constexpr int kLibraryMajorVersion = 1;
constexpr char kEntryName[] = "zhm";

// Returns `names` joined by "或" (or), as the messages name the files they looked for.
std::string JoinNames(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) {
    if (!joined.empty()) joined += " 或 ";
    joined += name;
  }
  return joined;
}

}  // namespace

std::vector<std::filesystem::path> DefaultLibraryDirectories(
    const std::filesystem::path& program_directory) {
  return SharedLibrary::TreeDirectories(program_directory);
}

LibraryBinding::LibraryBinding(std::vector<std::filesystem::path> directories)
    : directories_(std::move(directories)) {}

void LibraryBinding::Zhm(const char* number, char* buffer) {
  if (zhm_ == nullptr) Bind();
  zhm_(number, buffer);
}

void LibraryBinding::Bind() {
  const std::vector<std::string> names =
      SharedLibrary::FileNames(kLibraryName, kLibraryMajorVersion);
  std::filesystem::path found;
  for (const auto& dir : directories_) {
    for (const std::string& name : names) {
      std::error_code ec;
      if (std::filesystem::is_regular_file(dir / name, ec)) {
        found = (dir / name).lexically_normal();
        break;
      }
    }
    if (!found.empty()) break;
  }

  std::unique_ptr<SharedLibrary> library;
  std::filesystem::path file;
  std::string error;
  if (!found.empty()) {
    file = found;
    library = SharedLibrary::Open(file, error);
    if (library == nullptr) {
      throw BindError("无法加载查询库 " + file.string() + "。\n\n" + error);
    }
  } else {
    // Not in the program's tree: the system's search, each name in turn.
    std::string errors;
    for (const std::string& name : names) {
      file = name;
      library = SharedLibrary::Open(file, error);
      if (library != nullptr) break;
      errors += "\n" + error;
    }
    if (library == nullptr) {
      std::string searched;
      for (const auto& dir : directories_) searched += "\n  " + dir.lexically_normal().string();
      throw BindError("找不到查询库 " + JoinNames(names) + "。程序在这些位置找过：" + searched +
                      "\n  系统的库搜索路径（不含当前目录）\n" + errors);
    }
  }

  void* entry = library->Symbol(kEntryName);
  if (entry == nullptr) {
    throw BindError("查询库 " + file.string() + " 中没有函数 " + kEntryName +
                    "，它不是本程序所用的查询库。");
  }
  zhm_ = reinterpret_cast<ZhmFunction>(entry);
  library_ = std::move(library);
  loaded_file_ = std::move(file);
}

}  // namespace telvane::core
