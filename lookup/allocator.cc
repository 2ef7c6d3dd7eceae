#include "lookup/allocator.h"

#include "lookup/platform.h"
#include "lookup/process_heap.h"

namespace movaro {

char* AllocateText(std::size_t size) {
  void* block = platform::AllocateZeroed(size);
  if (block == nullptr) OutOfMemory();
  return static_cast<char*>(block);
}

void ReleaseText(const char* text) {
  if (text == nullptr || platform::InModuleImage(text)) return;
  platform::Release(const_cast<char*>(text));
}

}  // namespace movaro
