// What the tool needs of the terminal and of interrupts: where a progress bar belongs, how
// wide it may be, and how an interrupt ends a run. The decisions are in terminal.cc, the system
// calls one implementation per platform (terminal_posix.cc, terminal_windows.cc).
#ifndef MOVARO_PROGRAMS_MOVARO_TERMINAL_H_
#define MOVARO_PROGRAMS_MOVARO_TERMINAL_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace movaro::tool {

// Input smaller than this reads too quickly for a progress bar to be of use.
inline constexpr std::uint64_t kProgressThreshold = 1 << 20;

// Returns the number of bytes left to read in `input_fd` when a progress bar belongs on
// `error_fd`: the input is a regular file with more than kProgressThreshold bytes left, standard
// error is a terminal and the output is not (the bar would cut through the output there).
// Returns 0 otherwise.
std::uint64_t ProgressTotal(int input_fd, int output_fd, int error_fd);

// Returns whether `fd` is a terminal (a console on Windows).
bool IsTerminal(int fd);

// Returns the number of bytes from the position of `fd` to its end when `fd` is a regular
// file, else 0.
std::uint64_t RegularFileBytesLeft(int fd);

// Returns the width in columns of the terminal on `fd`, or 0 when `fd` is none or does not say.
int TerminalColumns(int fd);

// While it lives, an interrupt (SIGINT or SIGTERM; Ctrl-C, Ctrl-Break or closing the console on
// Windows) first lets a WholeWrite under way finish, then writes the text last given to SetErase
// to `fd` and ends the process as the interrupt would have; no WholeWrite begins after it. One
// at a time per process.
class InterruptCleanup {
 public:
  // Longest text that SetErase keeps.
  static constexpr std::size_t kMaxErase = 1024;

  explicit InterruptCleanup(int fd);
  InterruptCleanup(const InterruptCleanup&) = delete;
  InterruptCleanup& operator=(const InterruptCleanup&) = delete;
  // Puts back what the interrupts did before.
  ~InterruptCleanup();

  // While it lives, on any thread, an interrupt waits for it to go: the tool's output, written
  // a whole number of lines at a time, then ends at a whole line. Without an InterruptCleanup
  // it does nothing.
  class WholeWrite {
   public:
    WholeWrite();
    WholeWrite(const WholeWrite&) = delete;
    WholeWrite& operator=(const WholeWrite&) = delete;
    // Ends the process here when an interrupt came meanwhile.
    ~WholeWrite();
  };

  // Makes `text` (cut to kMaxErase bytes) what an interrupt writes; empty for nothing.
  static void SetErase(std::string_view text);

  // Returns what an interrupt writes now; safe in a signal handler and on the thread that
  // Windows runs its console handlers on.
  static std::string_view Erase();
};

}  // namespace movaro::tool

#endif  // MOVARO_PROGRAMS_MOVARO_TERMINAL_H_
