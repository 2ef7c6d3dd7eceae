#include "frontend/core/library_binding.h"

#include <system_error>
#include <utility>

namespace telvane::core {
namespace {

using movaro::loading::SharedLibrary;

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

// Returns `path` in UTF-8, whatever the system's code page, as every message of the program is.
std::string Utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// Returns the message for `file` (UTF-8) that could not be loaded: what failed, in Chinese,
// then the system's own words on a line of their own.
std::string LoadFailureMessage(const std::string& file, const SharedLibrary::LoadFailure& failure) {
  std::string message = "无法加载查询库 " + file;
  if (failure.code) message += "（系统错误 " + std::to_string(*failure.code) + "）";
  message += "。";
  if (!failure.text.empty()) message += "\n\n" + failure.text;
  return message;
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
  SharedLibrary::LoadFailure failure;
  if (!found.empty()) {
    file = found;
    library = SharedLibrary::Open(file, failure);
    if (library == nullptr) throw BindError(LoadFailureMessage(Utf8(file), failure));
  } else {
    std::string searched;
    for (const auto& dir : directories_) searched += "\n  " + Utf8(dir.lexically_normal());
    if (!SharedLibrary::SearchesSystem()) {
      throw BindError("找不到查询库 " + JoinNames(names) + "。程序只加载它自己文件夹中的查询库，" +
                      "在这里没有找到：" + searched + "\n\n请把 " + JoinNames(names) +
                      " 放回这个文件夹，或重新安装本程序。");
    }
    // Not in the program's tree: the system's search, each name in turn.
    std::string errors;
    for (const std::string& name : names) {
      file = name;
      library = SharedLibrary::Open(file, failure);
      if (library != nullptr) break;
      errors += "\n" + failure.text;
    }
    if (library == nullptr) {
      throw BindError("找不到查询库 " + JoinNames(names) + "。程序在这些位置找过：" + searched +
                      "\n  系统的库搜索路径（不含当前目录）\n" + errors);
    }
  }

  void* entry = library->Symbol(kEntryName);
  if (entry == nullptr) {
    throw BindError("查询库 " + Utf8(file) + " 中没有函数 " + kEntryName +
                    "，它不是本程序所用的查询库。");
  }
  zhm_ = reinterpret_cast<ZhmFunction>(entry);
  library_ = std::move(library);
  loaded_file_ = std::move(file);
}

}  // namespace telvane::core
