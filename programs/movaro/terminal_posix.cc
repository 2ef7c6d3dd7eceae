#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

#include "programs/movaro/terminal.h"

namespace movaro::tool {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM};

int erase_fd = -1;
struct sigaction previous[2];

void OnInterrupt(int signal_number) {
  const std::string_view erase = InterruptCleanup::Erase();
  if (!erase.empty()) {
    const ssize_t ignored = write(erase_fd, erase.data(), erase.size());
    (void)ignored;
  }
  // The default action, so that the parent sees the death by signal that it asked for.
  ::signal(signal_number, SIG_DFL);
  raise(signal_number);
}

}  // namespace

bool IsTerminal(int fd) { return isatty(fd) != 0; }

std::uint64_t RegularFileBytesLeft(int fd) {
  struct stat status;
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return 0;
  const off_t start = lseek(fd, 0, SEEK_CUR);
  if (start < 0 || start >= status.st_size) return 0;
  return static_cast<std::uint64_t>(status.st_size - start);
}

int TerminalColumns(int fd) {
  winsize size;
  if (ioctl(fd, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

InterruptCleanup::InterruptCleanup(int fd) {
  erase_fd = fd;
  SetErase({});
  struct sigaction action = {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    sigaction(kSignals[i], &action, &previous[i]);
  }
}

InterruptCleanup::~InterruptCleanup() {
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    sigaction(kSignals[i], &previous[i], nullptr);
  }
  SetErase({});
}

}  // namespace movaro::tool
