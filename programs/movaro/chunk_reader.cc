#include "programs/movaro/chunk_reader.h"

#include <algorithm>
#include <string_view>

namespace movaro::cli {
namespace {

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// Returns where the lines of `text` that surely ended end: after the last LF, or after the last
// CR that is not the final byte (whose LF may be in the next read). Returns 0 when there is no
// such place.
std::size_t EndOfWholeLines(std::string_view text) {
  for (std::size_t i = text.size(); i > 0; --i) {
    const char c = text[i - 1];
    if (c == '\n' || (c == '\r' && i < text.size())) return i;
  }
  return 0;
}

}  // namespace

ChunkReader::ChunkReader(std::istream& in, std::size_t max_length, std::size_t block_size)
    : in_(in), cut_length_(max_length + 4), block_(block_size) {}

bool ChunkReader::Refill() {
  // One wait for input, then whatever it brought, as LineReader does.
  if (!in_.good() ||
      std::istream::traits_type::eq_int_type(in_.peek(), std::istream::traits_type::eof())) {
    return false;
  }
  block_used_ = static_cast<std::size_t>(
      in_.readsome(block_.data(), static_cast<std::streamsize>(block_.size())));
  read_ += block_used_;
  return block_used_ > 0;
}

bool ChunkReader::Next(std::string& text) {
  text.swap(carry_);
  carry_.clear();
  for (;;) {
    if (!Refill()) {
      if (in_.bad() || text.empty()) return false;
      skipping_ = false;
      return true;
    }
    std::string_view block(block_.data(), block_used_);
    if (skipping_) {
      const auto end = std::find_if(block.begin(), block.end(), IsLineEnd);
      block.remove_prefix(static_cast<std::size_t>(end - block.begin()));
      skipping_ = block.empty();
    }
    // What was there before holds no whole line, but its last byte may be a CR that the new
    // bytes show to be a line end.
    const std::size_t from = text.empty() ? 0 : text.size() - 1;
    text.append(block);
    if (const std::size_t whole = EndOfWholeLines(std::string_view(text).substr(from))) {
      carry_.assign(text, from + whole);
      text.resize(from + whole);
      return true;
    }
    if (text.size() > cut_length_) {
      // A CR at the end is the line's end unless an LF follows: it stays, for the next read to
      // tell, and the line is over, so nothing after it is skipped.
      const bool ended = text.back() == '\r';
      text.resize(cut_length_);
      if (ended) {
        text += '\r';
      } else {
        skipping_ = true;
      }
    }
  }
}

}  // namespace movaro::cli
