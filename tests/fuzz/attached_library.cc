// The start of the fuzzers that drive the movaro tool with the library's code linked in: the
// library's attach step, once, before the first input, as the loader runs it for the shared
// library.

#include "lookup/library.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The fuzzer's own image stands for the library's, as in the library's tests.
  movaro::AttachLibrary(reinterpret_cast<const void*>(&LLVMFuzzerInitialize));
  return 0;
}
