/*
 * Shows on one terminal line how much of a large input has been read. ProgressTotal gives the byte
 * count to measure against, or 0 for no bar; Update overwrites the line with what RenderProgress
 * builds, and Clear wipes it. Both go by shown_, which tells whether a bar stands on the terminal.
 */
#include "tools/movaro/progress_bar.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace movaro::cli {
namespace {

constexpr int kBarWidth = 30;
constexpr std::chrono::milliseconds kRedrawInterval(100);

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

std::string RenderProgress(std::uint64_t done, std::uint64_t total, std::uint64_t numbers) {
  // The cap keeps percent within three digits and filled within kBarWidth; beyond that, the
  // unsigned counts of dots and padding below would wrap around.
  done = std::min(done, total);
  const auto percent = total == 0 ? 100 : static_cast<int>(done * 100 / total);
  const auto filled = total == 0 ? kBarWidth : static_cast<int>(done * kBarWidth / total);
  std::string line = "movaro: [";
  line.append(static_cast<std::size_t>(filled), '#');
  line.append(static_cast<std::size_t>(kBarWidth - filled), '.');
  const std::string percent_text = std::to_string(percent);
  line += "] ";
  // Keeps the line's columns still: 350 of 1000 bytes gives 10 marks, 20 dots and " 35%".
  line.append(3 - percent_text.size(), ' ');
  line += percent_text + "%  " + std::to_string(numbers) + " numbers";
  return line;
}

void ProgressBar::Update(std::uint64_t done, std::uint64_t numbers) {
  const auto now = std::chrono::steady_clock::now();
  // After Clear the interval doesn't count, so the bar returns at once.
  if (shown_ && now - last_drawn_ < kRedrawInterval) return;
  // CR returns to the line's start; ESC [ K erases what an earlier, longer drawing left.
  terminal_ << '\r' << RenderProgress(done, total_, numbers) << "\x1B[K" << std::flush;
  shown_ = true;
  last_drawn_ = now;
}

void ProgressBar::Clear() {
  if (!shown_) return;
  terminal_ << "\r\x1B[K" << std::flush;
  shown_ = false;
}

}  // namespace movaro::cli
