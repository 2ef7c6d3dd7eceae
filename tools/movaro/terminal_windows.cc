#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <atomic>
#include <cstring>

#include "tools/movaro/terminal.h"

namespace movaro::cli {
namespace {

// What the handler writes; Windows runs it on a thread of its own, so the length is published
// after the bytes and cleared before they change.
char erase_text[InterruptCleanup::kMaxErase];
std::atomic<std::size_t> erase_length{0};
HANDLE erase_handle = INVALID_HANDLE_VALUE;

BOOL WINAPI OnInterrupt(DWORD) {
  const std::size_t length = erase_length.load();
  DWORD written;
  if (length > 0) {
    WriteFile(erase_handle, erase_text, static_cast<DWORD>(length), &written, nullptr);
  }
  // Not handled: the next handler, in the end the system's, ends the process.
  return FALSE;
}

bool IsConsole(int fd) {
  DWORD mode;
  return GetConsoleMode(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), &mode) != 0;
}

}  // namespace

std::uint64_t ProgressTotal(int input_fd, int output_fd, int error_fd) {
  struct _stat64 status;
  if (_fstat64(input_fd, &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG) return 0;
  if (!IsConsole(error_fd) || IsConsole(output_fd)) return 0;
  const __int64 start = _lseeki64(input_fd, 0, SEEK_CUR);
  if (start < 0 || start >= status.st_size) return 0;
  const auto left = static_cast<std::uint64_t>(status.st_size - start);
  return left > kProgressThreshold ? left : 0;
}

int TerminalColumns(int fd) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), &info)) return 0;
  return info.srWindow.Right - info.srWindow.Left + 1;
}

InterruptCleanup::InterruptCleanup(int fd) {
  erase_handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  erase_length = 0;
  SetConsoleCtrlHandler(OnInterrupt, TRUE);
}

InterruptCleanup::~InterruptCleanup() {
  SetConsoleCtrlHandler(OnInterrupt, FALSE);
  erase_length = 0;
}

void InterruptCleanup::SetErase(std::string_view text) {
  erase_length = 0;
  const std::size_t length = text.size() < kMaxErase ? text.size() : kMaxErase;
  std::memcpy(erase_text, text.data(), length);
  erase_length = length;
}

}  // namespace movaro::cli
