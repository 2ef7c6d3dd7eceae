#include "lookup/testing/counting_allocator.h"

#include <atomic>
#include <cstdlib>

#include "lookup/allocator.h"

namespace movaro::testing {
namespace {

std::atomic<long> allocation_count{0};
std::atomic<long> live_count{0};
std::atomic<long> failing_allocation{0};

void* Allocate(std::size_t size) {
  const long number = ++allocation_count;
  const long failing = failing_allocation.load();
  if (failing != 0 && number == failing) return nullptr;
  void* block = std::calloc(1, size);
  if (block != nullptr) ++live_count;
  return block;
}

void Release(void* block) {
  --live_count;
  std::free(block);
}

constexpr Allocator kCounting = {Allocate, Release};

}  // namespace

void CountingAllocator::Install() {
  allocation_count = 0;
  live_count = 0;
  failing_allocation = 0;
  SetAllocatorForTesting(&kCounting);
}

void CountingAllocator::Uninstall() { SetAllocatorForTesting(nullptr); }

long CountingAllocator::allocations() { return allocation_count; }

long CountingAllocator::live() { return live_count; }

void CountingAllocator::FailAllocation(long n) {
  failing_allocation = n == 0 ? 0 : allocation_count + n;
}

}  // namespace movaro::testing
