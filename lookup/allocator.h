#ifndef MOVARO_LOOKUP_ALLOCATOR_H_
#define MOVARO_LOOKUP_ALLOCATOR_H_

#include <cstddef>

namespace movaro {

// Returns `size` zero-filled bytes; applies the out-of-memory rule instead of returning null.
char* AllocateText(std::size_t size);

// Releases a text: nothing for null or for a constant inside the library's image.
void ReleaseText(const char* text);

}  // namespace movaro

#endif  // MOVARO_LOOKUP_ALLOCATOR_H_
