#include "tests/harness/heap_watch.h"

#include "tests/harness/import_patch.h"

namespace movaro::harness {
namespace {

HeapCalls calls;

LPVOID WINAPI WatchedHeapAlloc(HANDLE heap, DWORD flags, SIZE_T size) {
  ++calls.allocations;
  if ((flags & HEAP_ZERO_MEMORY) == 0) calls.only_zero_filled = false;
  if (heap != GetProcessHeap()) calls.only_process_heap = false;
  return HeapAlloc(heap, flags, size);
}

BOOL WINAPI WatchedHeapFree(HANDLE heap, DWORD flags, LPVOID block) {
  if (heap != GetProcessHeap()) calls.only_process_heap = false;
  if (calls.releases < static_cast<long>(HeapCalls::kKeptReleases)) {
    calls.released[calls.releases] = {block, HeapSize(heap, 0, block)};
  }
  ++calls.releases;
  return HeapFree(heap, flags, block);
}

}  // namespace

bool HeapCalls::Released(const void* block) const {
  for (long i = 0; i < releases && i < static_cast<long>(kKeptReleases); ++i) {
    if (released[i].block == block) return true;
  }
  return false;
}

bool WatchHeap(HMODULE module) {
  const bool alloc = ReplaceImport(module, "KERNEL32.dll", "HeapAlloc",
                                   reinterpret_cast<void*>(&WatchedHeapAlloc)) != nullptr;
  const bool free = ReplaceImport(module, "KERNEL32.dll", "HeapFree",
                                  reinterpret_cast<void*>(&WatchedHeapFree)) != nullptr;
  return alloc && free;
}

void ResetHeapWatch() { calls = HeapCalls(); }

const HeapCalls& WatchedHeapCalls() { return calls; }

}  // namespace movaro::harness
