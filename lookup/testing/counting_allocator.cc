/*
 * Backs the library's heap calls with calloc and free, counting each call in atomics that the
 * test-side functions read. A chosen failure passes from FailAllocation to AllocateZeroed as an
 * absolute allocation number.
 */
#include "lookup/testing/counting_allocator.h"

#include <atomic>
#include <cstdlib>

#include "lookup/process_heap.h"

namespace movaro {
namespace {

std::atomic<long> allocation_count{0};
std::atomic<long> release_count{0};
std::atomic<long> live_count{0};
std::atomic<long> failing_allocation{0};

}  // namespace

namespace platform {

void ObtainProcessHeap() {}

void* AllocateZeroed(std::size_t size) {
  const long number = ++allocation_count;
  const long failing = failing_allocation.load();
  if (failing != 0 && number == failing) return nullptr;
  void* block = std::calloc(1, size);
  if (block != nullptr) ++live_count;
  return block;
}

void Release(void* block) {
  ++release_count;
  --live_count;
  std::free(block);
}

}  // namespace platform

namespace testing {

// Leaves live_count alone, since blocks from before a reset may still be released after it.
void CountingAllocator::Reset() {
  allocation_count = 0;
  release_count = 0;
  failing_allocation = 0;
}

long CountingAllocator::allocations() { return allocation_count; }

long CountingAllocator::releases() { return release_count; }

long CountingAllocator::live() { return live_count; }

void CountingAllocator::FailAllocation(long n) {
  // After 5 allocations, n = 1 stores 6, so the next call returns null and later ones no longer
  // match.
  failing_allocation = n == 0 ? 0 : allocation_count + n;
}

}  // namespace testing
}  // namespace movaro
