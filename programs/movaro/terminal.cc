#include "programs/movaro/terminal.h"

#include <atomic>
#include <cstring>

namespace movaro::tool {
namespace {

// What an interrupt writes, kept where a signal handler or a console handler on another thread
// may read it: the length is published after the bytes and cleared before they change.
char erase_text[InterruptCleanup::kMaxErase];
std::atomic<std::size_t> erase_length{0};

}  // namespace

std::uint64_t ProgressTotal(int input_fd, int output_fd, int error_fd) {
  if (!IsTerminal(error_fd) || IsTerminal(output_fd)) return 0;
  const std::uint64_t left = RegularFileBytesLeft(input_fd);
  return left > kProgressThreshold ? left : 0;
}

void InterruptCleanup::SetErase(std::string_view text) {
  erase_length = 0;
  const std::size_t length = text.size() < kMaxErase ? text.size() : kMaxErase;
  // An empty view may hold a null pointer, which memcpy must not be given even for no bytes.
  if (length > 0) std::memcpy(erase_text, text.data(), length);
  erase_length = length;
}

std::string_view InterruptCleanup::Erase() { return {erase_text, erase_length.load()}; }

}  // namespace movaro::tool
