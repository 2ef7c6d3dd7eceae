/*
 * Finds a module's image by walking the loaded objects: FindModuleImage hands an ImageSearch to
 * dl_iterate_phdr, and FindImage fills it in at the object that holds the address. The other
 * functions report exhausted memory and end the process.
 */
#include <link.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "lookup/platform.h"

namespace movaro::platform {
namespace {

struct ImageSearch {
  std::uintptr_t address;
  std::uintptr_t begin;
  std::uintptr_t end;
};

// Takes the extent of the loaded object one of whose segments holds the sought address.
int FindImage(dl_phdr_info* info, std::size_t, void* data) {
  auto* search = static_cast<ImageSearch*>(data);
  std::uintptr_t begin = UINTPTR_MAX;
  std::uintptr_t end = 0;
  bool holds = false;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    if (segment.p_type != PT_LOAD) continue;
    // Segment addresses are relative to the object's load base.
    const std::uintptr_t first = info->dlpi_addr + segment.p_vaddr;
    const std::uintptr_t last = first + segment.p_memsz;
    if (first < begin) begin = first;
    if (last > end) end = last;
    if (search->address >= first && search->address < last) holds = true;
  }
  // Zero lets the walk go on, nonzero stops it; with no match, begin and end stay 0, the empty
  // range.
  if (!holds) return 0;
  search->begin = begin;
  search->end = end;
  return 1;
}

}  // namespace

ImageRange FindModuleImage(const void* module) {
  ImageSearch search{reinterpret_cast<std::uintptr_t>(module), 0, 0};
  dl_iterate_phdr(FindImage, &search);
  return {search.begin, search.end};
}

void ShowOutOfMemoryMessage() {
  static const char kMessage[] = "error: 内存不足\n";
  ssize_t ignored = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  (void)ignored;
}

// Runs the atexit handlers, unlike _exit.
void EndProcess() { std::exit(0); }

}  // namespace movaro::platform
