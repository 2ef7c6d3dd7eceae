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

// Movaro.dll, bound through its import library, attaches before any initialiser of the program
// runs; its out-of-memory end there cannot be caught. Every later one, in a lookup, can: the
// guard is armed before main.
const bool armed = std::atexit(OnExit) == 0;

}  // namespace

}  // namespace movaro::tool
