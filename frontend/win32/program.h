#ifndef MOVARO_FRONTEND_WIN32_PROGRAM_H_
#define MOVARO_FRONTEND_WIN32_PROGRAM_H_

#include <filesystem>
#include <memory>
#include <vector>

#include "frontend/core/library_binding.h"
#include "frontend/core/web_hosts.h"
#include "frontend/win32/main_window.h"
#include "frontend/win32/window_list.h"

// The Win32 program as a whole: what it starts with, and its run from binding Movaro.dll to
// the last closed window.
namespace telvane::win32 {

// What the program is started with.
struct ProgramOptions {
  // Where to look for Movaro.dll, the only places that it is loaded from.
  std::vector<std::filesystem::path> library_directories;
  // The hosts of the two web addresses.
  core::WebHosts web_hosts;
};

// Returns the options of the real program: Movaro.dll from the program file's own directory
// and the hosts that the build was configured with.
ProgramOptions DefaultProgramOptions();

// The running program: OLE for the web view, the library binding, the windows and the main
// window, which outlive every window that it opens.
class Program {
 public:
  // Prepares the program; nothing is loaded or shown yet.
  explicit Program(ProgramOptions options);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  ~Program() = default;

  // Loads the main window, which binds the library, then creates it and shows it with
  // `show_command` (a ShowWindow value). Returns false, having said why in a message box and
  // shown no window, when the library cannot be bound or a window cannot be made.
  bool Start(int show_command);

  // Runs until the last window closes; returns the exit status.
  int Run();

  // Returns the main window, which exists once Start has succeeded.
  MainWindow* main_window() const { return main_window_.get(); }

  // Returns the program's open windows.
  const WindowList& windows() const { return windows_; }

 private:
  // OLE on the program's thread for as long as the program object lives.
  class OleSession {
   public:
    OleSession();
    OleSession(const OleSession&) = delete;
    OleSession& operator=(const OleSession&) = delete;
    ~OleSession();

   private:
    bool initialized_;
  };

  OleSession ole_;
  ProgramOptions options_;
  core::LibraryBinding library_;
  WindowList windows_;
  std::unique_ptr<MainWindow> main_window_;
};

}  // namespace telvane::win32

#endif  // MOVARO_FRONTEND_WIN32_PROGRAM_H_
