#ifndef MOVARO_TOOLS_MOVARO_PROGRESS_BAR_H_
#define MOVARO_TOOLS_MOVARO_PROGRESS_BAR_H_

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>

namespace movaro::cli {

// Input smaller than this reads too quickly for a progress bar to be of use.
inline constexpr std::uint64_t kProgressThreshold = 1 << 20;

// Returns the number of bytes left to read in input_fd when a progress bar belongs on error_fd:
// the input is a regular file with more than kProgressThreshold bytes left, standard error is
// a terminal and the output is not (the bar would cut through the output there). Returns 0
// otherwise.
std::uint64_t ProgressTotal(int input_fd, int output_fd, int error_fd);

// Returns the bar's line for done of total bytes and the numbers read so far, without a line
// end, such as "movaro: [#######.............]  35%  1200000 numbers".
std::string RenderProgress(std::uint64_t done, std::uint64_t total, std::uint64_t numbers);

// A one-line progress bar on a terminal, redrawn in place at most ten times a second.
class ProgressBar {
 public:
  // Draws on terminal for an input of total bytes.
  ProgressBar(std::ostream& terminal, std::uint64_t total) : terminal_(terminal), total_(total) {}
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;
  // Clears the bar.
  ~ProgressBar() { Clear(); }

  // Redraws the bar when its last drawing is old enough.
  void Update(std::uint64_t done, std::uint64_t numbers);

  // Removes the bar from the terminal, so that a message can take its line; the next Update
  // draws it again.
  void Clear();

 private:
  std::ostream& terminal_;
  std::uint64_t total_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point last_drawn_;
};

}  // namespace movaro::cli

#endif  // MOVARO_TOOLS_MOVARO_PROGRESS_BAR_H_
