#include <cstdlib>

#include "lookup/process_heap.h"

namespace movaro::platform {

void ObtainProcessHeap() {}

void* AllocateZeroed(std::size_t size) { return std::calloc(1, size); }

void Release(void* block) { std::free(block); }

}  // namespace movaro::platform
