#ifndef MOVARO_LOOKUP_PLATFORM_H_
#define MOVARO_LOOKUP_PLATFORM_H_

#include <cstddef>

// The few operating-system services that the library needs. POSIX and Windows each
// implement them in a file of their own; nothing else in the library asks which one runs.
namespace movaro::platform {

// Records the module whose image holds `module` (on Windows, its module handle), so that
// InModuleImage can tell the library's constant texts from heap texts.
void RecordModule(const void* module);

// Returns whether `address` lies inside the image of the module that RecordModule recorded.
bool InModuleImage(const void* address);

// Obtains the process's default heap, from which every text is allocated.
void ObtainProcessHeap();

// Returns `size` zero-filled bytes from the process heap, or null when there is no memory.
void* AllocateZeroed(std::size_t size);

// Gives a block from AllocateZeroed back to the process heap.
void Release(void* block);

// Tells the user that memory ran out: a message box on Windows, standard error on POSIX.
void ShowOutOfMemoryMessage();

// Ends the whole process with exit code 0.
[[noreturn]] void EndProcess();

}  // namespace movaro::platform

#endif  // MOVARO_LOOKUP_PLATFORM_H_
