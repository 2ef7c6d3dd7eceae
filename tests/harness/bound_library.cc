#include "tests/harness/bound_library.h"

namespace movaro::harness {

BoundLibrary BindLibrary() {
  BoundLibrary library;
  library.module = LoadLibraryA("Movaro.dll");
  if (library.module == nullptr) return library;
  library.zhm = AsFunction<ZhmFunction>(GetProcAddress(library.module, "zhm"));
  library.vfzhm = AsFunction<VFzhmFunction>(GetProcAddress(library.module, "VFzhm"));
  return library;
}

bool InImage(HMODULE module, const void* address) {
  const auto* base = reinterpret_cast<const unsigned char*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const auto* byte = static_cast<const unsigned char*>(address);
  return byte >= base && byte < base + nt->OptionalHeader.SizeOfImage;
}

}  // namespace movaro::harness
