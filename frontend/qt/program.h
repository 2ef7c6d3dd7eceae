#ifndef MOVARO_FRONTEND_QT_PROGRAM_H_
#define MOVARO_FRONTEND_QT_PROGRAM_H_

#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "frontend/core/library_binding.h"
#include "frontend/core/web_hosts.h"
#include "frontend/qt/main_window.h"

// The Qt program as a whole: what it starts with, and its run from binding the library to
// the last closed window.
class QApplication;

namespace telvane::qt {

// What the program is started with; tests put their own doubles in.
struct ProgramOptions {
  // Where to look for the lookup library before the system's library search.
  std::vector<std::filesystem::path> library_directories;
  // The hosts of the two web addresses.
  core::WebHosts web_hosts;
  // Opens the shop's address in the web browser; false when no browser could be started.
  MainWindow::UrlOpener open_url;
  // Tells the user, in Chinese, why the program cannot start.
  std::function<void(const QString&)> report_failure;
};

// Gives the application its name, version, icon and default font (DefaultFont).
void ConfigureApplication(QApplication& app);

// Returns the options of the real program: the library beside the program file or in the
// installed tree, the built-in hosts, the desktop's web browser and a message box.
ProgramOptions DefaultProgramOptions();

// The running program: the library binding and the main window, which outlive every window
// that it opens.
class Program {
 public:
  // Prepares the program; nothing is loaded or shown yet.
  explicit Program(ProgramOptions options);

  // Loads the main window, which binds the library, then shows it centred on the screen.
  // Returns false, having reported the failure and shown nothing, when the library cannot be
  // bound or the start-up call fails.
  bool Start();

  // Returns the main window, which exists once Start has succeeded.
  MainWindow* main_window() const { return main_window_.get(); }

 private:
  ProgramOptions options_;
  core::LibraryBinding library_;
  std::unique_ptr<MainWindow> main_window_;
};

}  // namespace telvane::qt

#endif  // MOVARO_FRONTEND_QT_PROGRAM_H_
