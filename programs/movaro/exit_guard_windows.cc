#include <windows.h>

#include <cstdlib>

#include "programs/movaro/exit_guard.h"

namespace movaro::tool {
namespace {

void OnExit() {
  if (ExitGuardDisarmed()) return;
  static const char kMessage[] = "movaro: the library ran out of memory; the run is incomplete\r\n";
  DWORD written;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), kMessage, sizeof kMessage - 1, &written, nullptr);
  TerminateProcess(GetCurrentProcess(), 1);
}

// Armed before main, the guard is in place before movaro.exe loads Movaro.dll, so it catches
// the library's out-of-memory end in its attach as well as in a lookup.
const bool armed = std::atexit(OnExit) == 0;

}  // namespace

}  // namespace movaro::tool
