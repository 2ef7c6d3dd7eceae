#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

#include "lookup/process_heap.h"

namespace movaro::platform {
namespace {

constexpr std::uintptr_t kPage = 1 << 12;
constexpr std::uintptr_t kHugePage = 1 << 21;

// Asks the kernel for `advice` on the whole pages of `alignment` inside [start, end).
void Advise(std::uintptr_t start, std::uintptr_t end, std::uintptr_t alignment, int advice) {
  const std::uintptr_t first = (start + alignment - 1) & ~(alignment - 1);
  const std::uintptr_t last = end & ~(alignment - 1);
  // Only advice: where the kernel does not know it, the pages come as they would have.
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, advice);
}

}  // namespace

void ObtainProcessHeap() {}

void* AllocateZeroed(std::size_t size) {
  void* block = std::calloc(1, size);
  // The table text is the one block this large. Faulting its pages in one by one while it is
  // copied was most of the attach step's time (2,400 faults); huge pages, made present in one
  // call, take a few.
  if (block != nullptr && size >= kHugePage) {
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    Advise(start, start + size, kHugePage, MADV_HUGEPAGE);
    Advise(start, start + size, kPage, MADV_POPULATE_WRITE);
  }
  return block;
}

void Release(void* block) { std::free(block); }

}  // namespace movaro::platform
