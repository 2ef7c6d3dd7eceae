// Telvane.exe as the GUI test runs it: the same program, whose publisher's site is the test's
// own page server, given as the only argument (host:port).

#include <windows.h>

#include <shellapi.h>

#include <utility>

#include "frontend/win32/program.h"
#include "text/utf16_windows.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show_command) {
  telvane::win32::ProgramOptions options = telvane::win32::DefaultProgramOptions();
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argv != nullptr && argc == 2) options.web_hosts.site_host = movaro::text::Narrow(argv[1]);
  LocalFree(argv);
  telvane::win32::Program program(std::move(options));
  if (!program.Start(show_command)) return 1;
  return program.Run();
}
