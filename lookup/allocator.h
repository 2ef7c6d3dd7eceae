#ifndef MOVARO_LOOKUP_ALLOCATOR_H_
#define MOVARO_LOOKUP_ALLOCATOR_H_

#include <cstddef>

// The heap texts of the library: zero-filled blocks from the process heap, and the rule for
// when there is none to be had.
namespace movaro {

// Returns `size` zero-filled bytes; applies the out-of-memory rule instead of returning null.
char* AllocateText(std::size_t size);

// Releases a text: nothing for null or for a constant inside the library's image.
void ReleaseText(const char* text);

// Applies the out-of-memory rule: tells the user, runs the unload step and ends the
// process with exit code 0. Defined with the unload step, in library.cc.
[[noreturn]] void OutOfMemory();

}  // namespace movaro

#endif  // MOVARO_LOOKUP_ALLOCATOR_H_
