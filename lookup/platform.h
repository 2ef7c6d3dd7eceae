#ifndef MOVARO_LOOKUP_PLATFORM_H_
#define MOVARO_LOOKUP_PLATFORM_H_

#include <cstddef>

// The few operating-system services that the library needs besides its heap
// (lookup/process_heap.h). POSIX and Windows each implement them in a file of their own;
// nothing else in the library asks which one runs.
namespace movaro::platform {

// Records the module whose image holds `module` (on Windows, its module handle), so that
// InModuleImage can tell the library's constant texts from heap texts.
void RecordModule(const void* module);

// Returns whether `address` lies inside the image of the module that RecordModule recorded.
bool InModuleImage(const void* address);

// Tells the user that memory ran out: a message box on Windows, standard error on POSIX.
void ShowOutOfMemoryMessage();

// Ends the whole process with exit code 0.
[[noreturn]] void EndProcess();

}  // namespace movaro::platform

#endif  // MOVARO_LOOKUP_PLATFORM_H_
