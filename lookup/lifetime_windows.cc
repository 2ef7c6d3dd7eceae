// Attach and unload on Windows: the loader calls DllMain when the DLL is mapped into a
// process and when it is unmapped or the process ends.

#include <windows.h>

#include "lookup/library.h"

// Runs the attach step on process attach and the unload step on process detach; thread
// notifications cause no work.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      movaro::AttachLibrary(instance);
      break;
    case DLL_PROCESS_DETACH:
      movaro::UnloadLibrary();
      break;
    default:
      break;
  }
  return TRUE;
}
