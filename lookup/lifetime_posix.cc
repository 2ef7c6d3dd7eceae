// Attach and unload on ELF: the loader runs the constructor when the library is mapped
// and the destructor when it is unmapped or the process ends.

#include "lookup/library.h"

namespace {

__attribute__((constructor)) void OnLoad() {
  movaro::AttachLibrary(reinterpret_cast<const void*>(&OnLoad));
}

__attribute__((destructor)) void OnUnload() { movaro::UnloadLibrary(); }

}  // namespace
