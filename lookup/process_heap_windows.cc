/*
 * Serves blocks from the process's default heap; ObtainProcessHeap must run first, since
 * allocation and release use the handle it stores.
 */
#include <windows.h>

#include "lookup/process_heap.h"

namespace movaro::platform {
namespace {

HANDLE process_heap = nullptr;

}  // namespace

void ObtainProcessHeap() { process_heap = GetProcessHeap(); }

void* AllocateZeroed(std::size_t size) { return HeapAlloc(process_heap, HEAP_ZERO_MEMORY, size); }

void Release(void* block) { HeapFree(process_heap, 0, block); }

}  // namespace movaro::platform
