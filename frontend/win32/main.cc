// Telvane: tells where a mainland-China mobile number was issued.

#include <windows.h>

#include "frontend/win32/program.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show_command) {
  telvane::win32::Program program(telvane::win32::DefaultProgramOptions());
  if (!program.Start(show_command)) return 1;
  return program.Run();
}
