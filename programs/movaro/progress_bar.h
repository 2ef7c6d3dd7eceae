// The progress bar that a long run from a file draws on standard error.
#ifndef MOVARO_PROGRAMS_MOVARO_PROGRESS_BAR_H_
#define MOVARO_PROGRAMS_MOVARO_PROGRESS_BAR_H_

#include <chrono>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "programs/movaro/terminal.h"

namespace movaro::tool {

// Returns the bar's line for `done` of `total` bytes and the numbers read so far, without a line
// end, such as "movaro: [#######.............]  35%  1200000 numbers", in fewer than `columns`
// characters, so that it never wraps: the bar shrinks first, then the count goes, and on a
// terminal too narrow even for the share the line is empty.
std::string RenderProgress(std::uint64_t done, std::uint64_t total, std::uint64_t numbers,
                           int columns = 80);

// A one-line progress bar on a terminal, redrawn in place at most ten times a second to fit the
// terminal's width, and erased when it is destroyed or the run is interrupted.
class ProgressBar {
 public:
  // Draws on `terminal` for an input of `total` bytes; `fd`, when not -1, is the terminal's
  // descriptor, which tells the width and which the InterruptCleanup cleans.
  ProgressBar(std::ostream& terminal, std::uint64_t total, int fd = -1);
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;
  // Erases the bar.
  ~ProgressBar() { Clear(); }

  // Redraws the bar when its last drawing is old enough.
  void Update(std::uint64_t done, std::uint64_t numbers);

  // Erases the bar from the terminal, so that a message can take its line; the next Update
  // draws it again.
  void Clear();

 private:
  std::ostream& terminal_;
  std::uint64_t total_;
  int fd_;
  // The text that erases what is shown: CR, as many spaces as the line had, CR. Spaces rather
  // than an escape sequence, which not every console reads.
  std::string erase_;
  std::chrono::steady_clock::time_point last_drawn_;
};

}  // namespace movaro::tool

#endif  // MOVARO_PROGRAMS_MOVARO_PROGRESS_BAR_H_
