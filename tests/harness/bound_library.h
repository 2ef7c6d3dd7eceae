#ifndef MOVARO_TESTS_HARNESS_BOUND_LIBRARY_H_
#define MOVARO_TESTS_HARNESS_BOUND_LIBRARY_H_

#include <windows.h>

#include <cstdint>

// Movaro.dll as a Windows program binds it: loaded by its bare file name, its functions
// looked up by name at run time.
namespace movaro::harness {

using ZhmFunction = void(__stdcall*)(const char* number, char* buffer);
using VFzhmFunction = const char*(__stdcall*)(const char* number);

// Pointer type of a function looked up with GetProcAddress, whatever its signature.
template <typename Function>
Function AsFunction(FARPROC address) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(address));
}

struct BoundLibrary {
  HMODULE module = nullptr;
  ZhmFunction zhm = nullptr;
  VFzhmFunction vfzhm = nullptr;
};

// Returns the loaded library with both functions bound by name; `module` is null when
// LoadLibraryA failed, a function null when GetProcAddress did not find it.
BoundLibrary BindLibrary();

// Returns whether `address` lies in the mapped image of `module`, from its base to the
// image size that its PE header gives.
bool InImage(HMODULE module, const void* address);

}  // namespace movaro::harness

#endif  // MOVARO_TESTS_HARNESS_BOUND_LIBRARY_H_
