#ifndef MOVARO_LOOKUP_PLATFORM_H_
#define MOVARO_LOOKUP_PLATFORM_H_

#include <cstdint>

// The few operating-system services that the library needs besides its heap
// (lookup/process_heap.h). POSIX and Windows each implement them in a file of their own;
// nothing else in the library asks which one runs.
namespace movaro::platform {

// The addresses of a loaded module's image: from `begin` up to, not including, `end`.
struct ImageRange {
  std::uintptr_t begin = 0;
  std::uintptr_t end = 0;
};

// Returns the range of the image that holds `module` (on Windows, its module handle), as
// the loader mapped it; an empty range when no loaded image holds it.
ImageRange FindModuleImage(const void* module);

// Records the image that holds `module` (platform.cc), so that InModuleImage can tell the
// library's constant texts from heap texts.
void RecordModule(const void* module);

// Returns whether `address` lies inside the image that RecordModule recorded.
bool InModuleImage(const void* address);

// Tells the user that memory ran out: a message box on Windows, standard error on POSIX.
void ShowOutOfMemoryMessage();

// Ends the whole process with exit code 0.
[[noreturn]] void EndProcess();

}  // namespace movaro::platform

#endif  // MOVARO_LOOKUP_PLATFORM_H_
