#include "frontend/win32/program.h"

#include <ole2.h>

#include <exception>
#include <string>
#include <utility>

#include "frontend/win32/message_box.h"
#include "frontend/win32/message_loop.h"

namespace telvane::win32 {
namespace {

// Returns the directory of the running program file.
std::filesystem::path ProgramDirectory() {
  std::wstring file(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, file.data(), static_cast<DWORD>(file.size()));
    if (length < file.size()) {
      file.resize(length);
      break;
    }
    file.resize(file.size() * 2);
  }
  return std::filesystem::path(file).parent_path();
}

constexpr char kCannotStart[] = "Telvane 无法启动。\n\n";

}  // namespace

ProgramOptions DefaultProgramOptions() {
  // Only the program's own directory, never the current one: a Movaro.dll planted in the
  // working folder must not be loaded.
  return {{ProgramDirectory()}, core::BuiltInWebHosts()};
}

Program::OleSession::OleSession() : initialized_(SUCCEEDED(OleInitialize(nullptr))) {}

Program::OleSession::~OleSession() {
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
