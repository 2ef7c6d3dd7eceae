#include <unistd.h>

#include <cstdlib>

#include "programs/movaro/exit_guard.h"

namespace movaro::tool {
namespace {

void OnExit() {
  if (ExitGuardDisarmed()) return;
  static const char kMessage[] = "movaro: the library ran out of memory; the run is incomplete\n";
  const ssize_t ignored = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  (void)ignored;
  _exit(1);
}

void Arm() { std::atexit(OnExit); }

// The loader runs the program's pre-initialisers before any shared library's constructor, so
// the guard is armed when the library's attach step copies its table.
__attribute__((section(".preinit_array"), used)) void (*const arm_exit_guard)() = Arm;

}  // namespace

}  // namespace movaro::tool
