#include "programs/movaro/dll_binding.h"

#include <system_error>
#include <utility>

#include "text/utf16_windows.h"

namespace movaro::tool {

using loading::SharedLibrary;

std::unique_ptr<DllBinding> DllBinding::Bind(const std::filesystem::path& directory,
                                             std::string& error) {
  const std::string name = SharedLibrary::FileName("Movaro");
  const std::filesystem::path file = (directory / name).lexically_normal();
  const std::string shown = text::Narrow(file.wstring());
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "cannot find " + shown + ": movaro.exe uses the " + name +
            " of its own folder only; put it back beside movaro.exe or reinstall the program";
    return nullptr;
  }
  SharedLibrary::LoadFailure failure;
  std::unique_ptr<SharedLibrary> library = SharedLibrary::Open(file, failure);
  if (library == nullptr) {
    error = "cannot load " + shown;
    if (failure.code) error += " (system error " + std::to_string(*failure.code) + ")";
    if (!failure.text.empty()) error += ": " + failure.text;
    return nullptr;
  }
  void* entry = library->Symbol("zhm");
  if (entry == nullptr) {
    error = shown + " has no function zhm: it is not the lookup library of this program";
    return nullptr;
  }
  return std::unique_ptr<DllBinding>(
      new DllBinding(std::move(library), reinterpret_cast<LookupFunction>(entry)));
}

}  // namespace movaro::tool
