#include "lookup/allocator.h"

#include "lookup/library.h"
#include "lookup/platform.h"

namespace movaro {
namespace {

constexpr Allocator kProcessHeap = {platform::AllocateZeroed, platform::Release};
const Allocator* current = &kProcessHeap;

}  // namespace

void SetAllocatorForTesting(const Allocator* allocator) {
  current = allocator != nullptr ? allocator : &kProcessHeap;
}

char* AllocateText(std::size_t size) {
  void* block = current->allocate(size);
  if (block == nullptr) OutOfMemory();
  return static_cast<char*>(block);
}

void ReleaseText(const char* text) {
  if (text == nullptr || platform::InModuleImage(text)) return;
  current->release(const_cast<char*>(text));
}

}  // namespace movaro
