#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <string_view>

#include "programs/movaro/terminal.h"

namespace movaro::tool {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM};

int erase_fd = -1;
struct sigaction previous[2];
// The WholeWrites under way, and the interrupt that came, 0 for none. Lock-free atomics, which a
// signal handler may touch; each side stores before it loads what the other stores, so that of
// a handler and a WholeWrite that ends at the same time, at least one sees the other and ends
// the process.
std::atomic<int> whole_writes{0};
std::atomic<int> interrupt{0};
static_assert(std::atomic<int>::is_always_lock_free);

// Erases what the progress bar shows, then dies of `signal_number` as its default action would.
void EndByInterrupt(int signal_number) {
  const std::string_view erase = InterruptCleanup::Erase();
  if (!erase.empty()) {
    const ssize_t ignored = write(erase_fd, erase.data(), erase.size());
    (void)ignored;
  }
  // The default action, so that the parent sees the death by signal that it asked for.
  ::signal(signal_number, SIG_DFL);
  raise(signal_number);
}

void OnInterrupt(int signal_number) {
  interrupt = signal_number;
  // Otherwise the WholeWrite ends the process once its write is done: a write that the signal
  // broke into returns what it wrote so far, and FileBuffer writes the rest.
  if (whole_writes == 0) EndByInterrupt(signal_number);
}

}  // namespace

InterruptCleanup::WholeWrite::WholeWrite() {
  ++whole_writes;
  if (const int signal_number = interrupt.load(); signal_number != 0) {
    EndByInterrupt(signal_number);
  }
}

InterruptCleanup::WholeWrite::~WholeWrite() {
  if (--whole_writes == 0) {
    if (const int signal_number = interrupt.load(); signal_number != 0) {
      EndByInterrupt(signal_number);
    }
  }
}

bool IsTerminal(int fd) { return isatty(fd) != 0; }

std::uint64_t RegularFileBytesLeft(int fd) {
  struct stat status;
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return 0;
  const off_t start = lseek(fd, 0, SEEK_CUR);
  // At or past the end nothing is left; a negative difference would turn into a huge unsigned
  // count.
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
  // The handler may return now: the calls that it breaks into carry on.
  action.sa_flags = SA_RESTART;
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
