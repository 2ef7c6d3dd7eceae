#include <windows.h>

#include <cstdint>

#include "lookup/platform.h"

namespace movaro::platform {
namespace {

// "内存不足" in GBK, whatever code page the source or the compiler assumes.
constexpr char kOutOfMemoryText[] = "\xC4\xDA\xB4\xE6\xB2\xBB\xD7\xE3";
constexpr char kOutOfMemoryTitle[] = "error";

}  // namespace

// A module handle is the base address of the mapped image, whose PE header gives the
// size of the whole image as the loader mapped it.
ImageRange FindModuleImage(const void* module) {
  const auto* base = static_cast<const unsigned char*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const auto begin = reinterpret_cast<std::uintptr_t>(base);
  return {begin, begin + nt->OptionalHeader.SizeOfImage};
}

void ShowOutOfMemoryMessage() {
  MessageBoxA(nullptr, kOutOfMemoryText, kOutOfMemoryTitle, MB_OK | MB_ICONERROR);
}

void EndProcess() { ExitProcess(0); }

}  // namespace movaro::platform
