#ifndef MOVARO_LOOKUP_ALLOCATOR_H_
#define MOVARO_LOOKUP_ALLOCATOR_H_

#include <cstddef>

namespace movaro {

// Where the library's texts come from. The shipped library always uses the process heap;
// tests install their own to count blocks and to make an allocation fail.
struct Allocator {
  void* (*allocate)(std::size_t size);  // zero-filled block, or null when memory ran out
  void (*release)(void* block);
};

// Installs `allocator` for every later text; null puts the process heap back.
void SetAllocatorForTesting(const Allocator* allocator);

// Returns `size` zero-filled bytes; applies the out-of-memory rule instead of returning null.
char* AllocateText(std::size_t size);

// Releases a text: nothing for null or for a constant inside the library's image.
void ReleaseText(const char* text);

}  // namespace movaro

#endif  // MOVARO_LOOKUP_ALLOCATOR_H_
