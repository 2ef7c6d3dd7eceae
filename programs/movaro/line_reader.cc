#include "programs/movaro/line_reader.h"

#include <algorithm>
#include <string_view>

namespace movaro::cli {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Returns the first CR or LF between `begin` and `end`, or `end`.
const char* FindLineEnd(const char* begin, const char* end) {
  return std::find_if(begin, end, [](char c) { return c == '\n' || c == '\r'; });
}

}  // namespace

LineReader::LineReader(std::istream& in, std::size_t max_length, std::size_t chunk_size,
                       bool at_start)
    : in_(in), max_length_(max_length), chunk_(chunk_size), started_(!at_start) {
  kept_.reserve(max_length + 1);
}

bool LineReader::Next(Line& line) {
  // Kept bytes that no line is pending for back the line returned last, which is done with now.
  if (!pending_) kept_.clear();
  for (;;) {
    if (begin_ == end_ && !Refill()) {
      if (!pending_ || in_.bad()) return false;
      // An input of a byte order mark alone, as an editor saves an empty file, has no lines.
      if (!started_ && kept_ == kByteOrderMark) return false;
      Finish(nullptr, nullptr, line);
      return true;
    }
    if (after_cr_) {
      after_cr_ = false;
      if (*begin_ == '\n') {
        ++begin_;
        continue;
      }
    }
    const char* newline = FindLineEnd(begin_, end_);
    if (newline == end_) {
      Keep(begin_, end_);
      begin_ = end_;
      continue;
    }
    const char* start = begin_;
    begin_ = newline + 1;
    if (*newline == '\r') {
      // The LF of a CR LF may be in the next chunk, which the line does not wait for.
      if (begin_ == end_) {
        after_cr_ = true;
      } else if (*begin_ == '\n') {
        ++begin_;
      }
    }
    if (pending_) {
      Keep(start, newline);
      Finish(nullptr, nullptr, line);
    } else {
      Finish(start, newline, line);
    }
    return true;
  }
}

bool LineReader::Refill() {
  // One wait for input, then whatever it brought: read() would wait until the chunk is full,
  // which holds back the answers to numbers typed at a terminal.
  if (!in_.good() ||
      std::istream::traits_type::eq_int_type(in_.peek(), std::istream::traits_type::eof())) {
    return false;
  }
  const auto count = static_cast<std::size_t>(
      in_.readsome(chunk_.data(), static_cast<std::streamsize>(chunk_.size())));
  begin_ = chunk_.data();
  end_ = begin_ + count;
  read_ += count;
  return count > 0;
}

void LineReader::Keep(const char* begin, const char* end) {
  pending_ = true;
  const std::size_t room = max_length_ + 1 - kept_.size();
  const auto size = static_cast<std::size_t>(end - begin);
  if (size > room) overflowed_ = true;
  kept_.append(begin, size > room ? room : size);
}

void LineReader::Finish(const char* begin, const char* end, Line& line) {
  std::string_view text = pending_ ? std::string_view(kept_) : std::string_view(begin, end);
  bool too_long = pending_ && overflowed_;
  if (!started_ && text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  started_ = true;
  if (text.size() > max_length_) too_long = true;
  line.text = too_long ? std::string_view() : text;
  line.too_long = too_long;
  pending_ = false;
  overflowed_ = false;
}

}  // namespace movaro::cli
