#ifndef MOVARO_LOOKUP_PROCESS_HEAP_H_
#define MOVARO_LOOKUP_PROCESS_HEAP_H_

#include <cstddef>

// The heap that every text of the library comes from. The library links the process's
// default heap (process_heap_posix.cc, process_heap_windows.cc); the tests link a counting
// heap in its place (lookup/testing/counting_allocator.cc), so that the shipped library has
// no switch between the two.
namespace movaro::platform {

// Obtains the process's default heap, from which every text is allocated.
void ObtainProcessHeap();

// Returns `size` zero-filled bytes from the heap, or null when there is no memory.
void* AllocateZeroed(std::size_t size);

// Gives a block from AllocateZeroed back to the heap.
void Release(void* block);

}  // namespace movaro::platform

#endif  // MOVARO_LOOKUP_PROCESS_HEAP_H_
