#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "tools/movaro/terminal.h"

namespace movaro::cli {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM};

// What the handler writes, kept where a signal handler may read it: the length is published
// after the bytes and cleared before they change.
char erase_text[InterruptCleanup::kMaxErase];
std::atomic<std::size_t> erase_length{0};
int erase_fd = -1;
struct sigaction previous[2];

void OnInterrupt(int signal_number) {
  const std::size_t length = erase_length.load();
  if (length > 0) {
    const ssize_t ignored = write(erase_fd, erase_text, length);
    (void)ignored;
  }
  // The default action, so that the parent sees the death by signal that it asked for.
  ::signal(signal_number, SIG_DFL);
  raise(signal_number);
}

}  // namespace

std::uint64_t ProgressTotal(int input_fd, int output_fd, int error_fd) {
  struct stat status;
  if (fstat(input_fd, &status) != 0 || !S_ISREG(status.st_mode)) return 0;
  if (isatty(error_fd) == 0 || isatty(output_fd) != 0) return 0;
  const off_t start = lseek(input_fd, 0, SEEK_CUR);
  if (start < 0 || start >= status.st_size) return 0;
  const auto left = static_cast<std::uint64_t>(status.st_size - start);
  return left > kProgressThreshold ? left : 0;
}

int TerminalColumns(int fd) {
  winsize size;
  if (ioctl(fd, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

InterruptCleanup::InterruptCleanup(int fd) {
  erase_fd = fd;
  erase_length = 0;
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
  erase_length = 0;
}

void InterruptCleanup::SetErase(std::string_view text) {
  erase_length = 0;
  const std::size_t length = text.size() < kMaxErase ? text.size() : kMaxErase;
  std::memcpy(erase_text, text.data(), length);
  erase_length = length;
}

}  // namespace movaro::cli
