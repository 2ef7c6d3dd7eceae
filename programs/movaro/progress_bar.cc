#include "programs/movaro/progress_bar.h"

#include <algorithm>

namespace movaro::tool {
namespace {

constexpr int kBarWidth = 30;
// The narrowest bar worth drawing; below it the count of numbers makes room.
constexpr int kMinBarWidth = 10;
// The width taken when the terminal does not say.
constexpr int kDefaultColumns = 80;
constexpr std::chrono::milliseconds kRedrawInterval(100);

}  // namespace

std::string RenderProgress(std::uint64_t done, std::uint64_t total, std::uint64_t numbers,
                           int columns) {
  done = std::min(done, total);
  const auto percent = total == 0 ? 100 : static_cast<int>(done * 100 / total);
  std::string share = std::to_string(percent) + "%";
  share.insert(0, 5 - share.size(), ' ');
  const std::string count = "  " + std::to_string(numbers) + " numbers";
  const std::string prefix = "movaro: ";
  // A line as wide as the terminal would put the cursor on the next one on some terminals.
  const int room = columns - 1;
  // "[", the bar, "]" and the share.
  const int fixed = static_cast<int>(prefix.size() + 2 + share.size());
  bool with_count = true;
  int width = std::min(kBarWidth, room - fixed - static_cast<int>(count.size()));
  if (width < kMinBarWidth) {
    with_count = false;
    width = std::min(kBarWidth, room - fixed);
  }
  if (width < kMinBarWidth) {
    const std::string plain = prefix + std::to_string(percent) + "%";
    return static_cast<int>(plain.size()) <= room ? plain : std::string();
  }
  const auto filled = total == 0 ? width : static_cast<int>(done * width / total);
  std::string line = prefix + "[";
  line.append(static_cast<std::size_t>(filled), '#');
  line.append(static_cast<std::size_t>(width - filled), '.');
  line += "]" + share;
  if (with_count) line += count;
  return line;
}

ProgressBar::ProgressBar(std::ostream& terminal, std::uint64_t total, int fd)
    : terminal_(terminal), total_(total), fd_(fd) {}

void ProgressBar::Update(std::uint64_t done, std::uint64_t numbers) {
  const auto now = std::chrono::steady_clock::now();
  if (!erase_.empty() && now - last_drawn_ < kRedrawInterval) return;
  int columns = fd_ >= 0 ? TerminalColumns(fd_) : 0;
  if (columns <= 0) columns = kDefaultColumns;
  const std::string line = RenderProgress(done, total_, numbers, columns);
  // The new line covers the old one; spaces cover what a longer old one leaves, as far as the
  // terminal, which may have narrowed since, is wide.
  const std::size_t shown =
      std::min(erase_.empty() ? 0 : erase_.size() - 2, static_cast<std::size_t>(columns - 1));
  std::string drawing = "\r" + line;
  if (shown > line.size()) drawing.append(shown - line.size(), ' ');
  terminal_ << drawing << std::flush;
  // Appended rather than joined with +, which mingw's g++ 12 flags with a false -Wrestrict.
  erase_.assign(1, '\r');
  erase_.append(std::max(shown, line.size()), ' ');
  erase_ += '\r';
  if (fd_ >= 0) InterruptCleanup::SetErase(erase_);
  last_drawn_ = now;
}

void ProgressBar::Clear() {
  if (erase_.empty()) return;
  terminal_ << erase_ << std::flush;
  erase_.clear();
  if (fd_ >= 0) InterruptCleanup::SetErase("");
}

}  // namespace movaro::tool
