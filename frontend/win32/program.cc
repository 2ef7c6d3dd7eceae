#include "frontend/win32/program.h"

#include <ole2.h>

#include <exception>
#include <string>
#include <utility>

#include "frontend/win32/message_box.h"
#include "frontend/win32/message_loop.h"
#include "loading/program_directory_windows.h"

namespace telvane::win32 {
namespace {

constexpr char kCannotStart[] = "Telvane 无法启动。\n\n";

}  // namespace

ProgramOptions DefaultProgramOptions() {
  // Only the program's own directory, never the current one: a Movaro.dll planted in the
  // working folder must not be loaded.
  return {{movaro::loading::ProgramDirectory()}, core::BuiltInWebHosts()};
}

Program::OleSession::OleSession() : initialized_(SUCCEEDED(OleInitialize(nullptr))) {}

Program::OleSession::~OleSession() {
  // Only a successful OleInitialize, S_FALSE included, may be balanced here.
  if (initialized_) OleUninitialize();
}

Program::Program(ProgramOptions options)
    : options_(std::move(options)), library_(options_.library_directories) {}

bool Program::Start(int show_command) {
  auto window = std::make_unique<MainWindow>(library_, options_.web_hosts, windows_);
  try {
    window->Load();
  } catch (const std::exception& e) {
    ShowError(nullptr, kCannotStart + std::string(e.what()));
    return false;
  }
  if (!window->Create()) {
    ShowError(nullptr, std::string(kCannotStart) + "系统无法创建主窗口。");
    return false;
  }
  main_window_ = std::move(window);
  main_window_->Show(show_command);
  return true;
}

int Program::Run() { return RunMessageLoop(windows_); }

}  // namespace telvane::win32
