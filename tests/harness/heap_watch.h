#ifndef MOVARO_TESTS_HARNESS_HEAP_WATCH_H_
#define MOVARO_TESTS_HARNESS_HEAP_WATCH_H_

#include <windows.h>

#include <cstddef>

// Watches the heap calls of Movaro.dll: its imports of HeapAlloc and HeapFree are
// redirected to counters that pass each call on to Windows.
namespace movaro::harness {

// One block that the library gave back, with the size that the heap held for it.
struct ReleasedBlock {
  const void* block;
  SIZE_T size;
};

// What the library asked of the heap since the last ResetHeapWatch.
struct HeapCalls {
  static constexpr std::size_t kKeptReleases = 64;

  long allocations = 0;
  long releases = 0;
  bool only_zero_filled = true;                // every allocation asked for HEAP_ZERO_MEMORY
  bool only_process_heap = true;               // every call named the process's default heap
  ReleasedBlock released[kKeptReleases] = {};  // the first releases, in order

  // Returns whether `block` is among the kept releases.
  bool Released(const void* block) const;
};

// Redirects the heap imports of `module`; returns false when it imports either by
// another way than by name from KERNEL32.dll.
bool WatchHeap(HMODULE module);

// Forgets the calls counted so far.
void ResetHeapWatch();

// Returns the calls counted since the last reset.
const HeapCalls& WatchedHeapCalls();

}  // namespace movaro::harness

#endif  // MOVARO_TESTS_HARNESS_HEAP_WATCH_H_
