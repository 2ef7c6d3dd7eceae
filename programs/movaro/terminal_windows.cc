#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <atomic>
#include <string_view>

#include "programs/movaro/terminal.h"

namespace movaro::tool {
namespace {

HANDLE erase_handle = INVALID_HANDLE_VALUE;
// The WholeWrites under way, and whether an interrupt came. Each side stores before it loads
// what the other stores.
std::atomic<int> whole_writes{0};
std::atomic<bool> interrupted{false};

// Runs on a thread of its own, which may wait: for the WholeWrites under way to end.
BOOL WINAPI OnInterrupt(DWORD) {
  interrupted = true;
  while (whole_writes != 0) Sleep(1);
  const std::string_view erase = InterruptCleanup::Erase();
  DWORD written;
  if (!erase.empty()) {
    WriteFile(erase_handle, erase.data(), static_cast<DWORD>(erase.size()), &written, nullptr);
  }
  // Not handled: the next handler, in the end the system's, ends the process.
  return FALSE;
}

}  // namespace

InterruptCleanup::WholeWrite::WholeWrite() {
  ++whole_writes;
  if (interrupted) {
    // The process ends once the handler returns: no more output begins.
    --whole_writes;
    Sleep(INFINITE);
  }
}

InterruptCleanup::WholeWrite::~WholeWrite() { --whole_writes; }

bool IsTerminal(int fd) {
  DWORD mode;
  // GetConsoleMode fails on a handle that is not a console, such as a file or a pipe, so its
  // success is the test.
  return GetConsoleMode(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), &mode) != 0;
}

std::uint64_t RegularFileBytesLeft(int fd) {
  struct _stat64 status;
  if (_fstat64(fd, &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG) return 0;
  const __int64 start = _lseeki64(fd, 0, SEEK_CUR);
  if (start < 0 || start >= status.st_size) return 0;
  return static_cast<std::uint64_t>(status.st_size - start);
}

int TerminalColumns(int fd) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), &info)) return 0;
  // Both edges are inclusive: Left 0 and Right 79 make 80 columns.
  return info.srWindow.Right - info.srWindow.Left + 1;
}

InterruptCleanup::InterruptCleanup(int fd) {
  erase_handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  SetErase({});
  SetConsoleCtrlHandler(OnInterrupt, TRUE);
}

InterruptCleanup::~InterruptCleanup() {
  SetConsoleCtrlHandler(OnInterrupt, FALSE);
  SetErase({});
}

}  // namespace movaro::tool
