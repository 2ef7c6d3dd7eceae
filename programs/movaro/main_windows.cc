// movaro.exe: tells where mainland-China mobile numbers were issued.

#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "loading/program_directory_windows.h"
#include "programs/movaro/cli.h"
#include "programs/movaro/dll_binding.h"
#include "programs/movaro/exit_guard.h"
#include "programs/movaro/file_buffer.h"
#include "programs/movaro/options.h"
#include "programs/movaro/terminal.h"
#include "text/utf16_windows.h"

// The arguments come as UTF-16, so that numbers typed in any code page reach the tool whole.
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(movaro::text::Narrow(argv[i]));
  std::vector<const char*> arg_pointers;
  for (const std::string& arg : args) arg_pointers.push_back(arg.c_str());
  int status;
  {
    // Movaro.dll is bound before anything else, from this program's folder alone, so that a
    // run without its own library fails before it reads or writes anything.
    std::string bind_error;
    const std::unique_ptr<movaro::tool::DllBinding> library =
        movaro::tool::DllBinding::Bind(movaro::loading::ProgramDirectory(), bind_error);
    if (library == nullptr) {
      movaro::tool::FileBuffer error(2);
      std::ostream err(&error);
      err << "movaro: " << bind_error << (movaro::tool::AsksForCrlf(arg_pointers) ? "\r\n" : "\n")
          << std::flush;
      movaro::tool::DisarmExitGuard();
      return movaro::tool::kExitFailure;
    }
    // For the whole run, so that an interrupt leaves the output at a whole line.
    const movaro::tool::InterruptCleanup interrupts(2);
    movaro::tool::FileBuffer input(0);
    movaro::tool::FileBuffer output(1);
    movaro::tool::FileBuffer error(2);
    std::istream in(&input);
    std::ostream out(&output);
    std::ostream err(&error);
    const movaro::tool::Environment environment{
        in, out, err, library->lookup(), movaro::tool::ProgressTotal(0, 1, 2), 2, &input, &output};
    status = movaro::tool::Run(arg_pointers, environment);
  }
  movaro::tool::DisarmExitGuard();
  return status;
}
