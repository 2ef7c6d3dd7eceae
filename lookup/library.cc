#include "lookup/library.h"

#include "lookup/allocator.h"
#include "lookup/exports.h"
#include "lookup/platform.h"
#include "lookup/process_heap.h"
#include "lookup/table.h"

namespace movaro {
namespace {

bool attached = false;

}  // namespace

void AttachLibrary(const void* module) {
  // Marked first, so that running out of memory while the table is built still runs
  // the unload step once.
  attached = true;
  platform::RecordModule(module);
  platform::ObtainProcessHeap();
  BuildTableText();
}

void UnloadLibrary() {
  if (!attached) return;
  attached = false;
  ReleaseTableText();
  ReleaseLastAnswer();
}

void OutOfMemory() {
  platform::ShowOutOfMemoryMessage();
  UnloadLibrary();
  platform::EndProcess();
}

}  // namespace movaro
