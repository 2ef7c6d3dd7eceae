#include "programs/movaro/chunk_reader.h"

#include <algorithm>
#include <string_view>

namespace movaro::tool {
namespace {

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// Returns where the lines of `text` from `from` on that surely ended end: after the last LF,
// or after the last CR that is not the final byte (whose LF may be in the next read). Returns
// 0 when there is no such place.
std::size_t EndOfWholeLines(std::string_view text, std::size_t from) {
  for (std::size_t i = text.size(); i > from; --i) {
    const char c = text[i - 1];
    if (c == '\n' || (c == '\r' && i < text.size())) return i;
  }
  return 0;
}

}  // namespace

ChunkReader::ChunkReader(std::istream& in, text::Charset charset, std::size_t read_size,
                         bool at_start)
    : in_(in),
      charset_(charset),
      most_(read_size),
      read_size_(read_size),
      landing_(std::make_unique_for_overwrite<char[]>(read_size)),
      at_start_(at_start) {}

std::size_t ChunkReader::Read(std::string& text) {
  if (!in_.good()) return 0;
  const auto take = [&] {
    return static_cast<std::size_t>(
        in_.readsome(landing_.get(), static_cast<std::streamsize>(read_size_)));
  };
  // What is at hand first; only when nothing is, one wait for input, then whatever it
  // brought: read() would wait until the landing is full, which holds back the answers to
  // numbers typed at a terminal.
  std::size_t count = take();
  if (count == 0 &&
      !std::istream::traits_type::eq_int_type(in_.peek(), std::istream::traits_type::eof())) {
    count = take();
  }
  text.append(landing_.get(), count);
  read_ += count;
  return count;
}

ChunkSource::Step ChunkReader::Next(Chunk& chunk) {
  std::string& text = chunk.text;
  text.clear();
  chunk.answered = 0;
  text.swap(carry_);
  if (in_long_line_) {
    NextPiece(chunk);
    return Step::kChunk;
  }
  chunk.kind = Chunk::Kind::kLines;
  // What is carried over holds no whole line, but its last byte may be a CR that the next
  // bytes show to be a line end; after a long line it may hold whole lines.
  std::size_t from = 0;
  for (;;) {
    if (const std::size_t whole = EndOfWholeLines(text, from); whole > 0 && !at_start_) {
      carry_.assign(text, whole);
      text.resize(whole);
      return Step::kChunk;
    }
    from = text.empty() ? 0 : text.size() - 1;
    const std::size_t count = Read(text);
    if (after_cr_ && count > 0) {
      after_cr_ = false;
      if (text[0] == '\n') text.erase(0, 1);
    }
    if (at_start_) {
      // Too few bytes yet to tell a byte order mark.
      if (count > 0 && text.size() < kByteOrderMark.size() && kByteOrderMark.starts_with(text)) {
        continue;
      }
      at_start_ = false;
      if (std::string_view(text).starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
      from = 0;
    }
    if (count == 0) return !in_.bad() && !text.empty() ? Step::kChunk : Step::kEnd;
    if (EndOfWholeLines(text, from) > 0) continue;
    if (text.size() > read_size_) {
      in_long_line_ = true;
      chunk.kind = Chunk::Kind::kLongLineStart;
      // A CR at the end may begin a CR LF: it goes with the next piece, which ends the line.
      std::string_view body = text;
      if (body.ends_with('\r')) body.remove_suffix(1);
      const std::size_t cut = text::CompleteLength(body, charset_);
      carry_.assign(text, cut);
      text.resize(cut);
      return Step::kChunk;
    }
  }
}

void ChunkReader::NextPiece(Chunk& chunk) {
  std::string& text = chunk.text;
  if (Read(text) == 0) {
    // The input ends, or fails, inside the line: its result is still written whole.
    if (text.ends_with('\r')) text.pop_back();
    in_long_line_ = false;
    chunk.kind = Chunk::Kind::kLongLineEnd;
    return;
  }
  const auto end = std::find_if(text.begin(), text.end(), IsLineEnd);
  if (end == text.end()) {
    chunk.kind = Chunk::Kind::kLongLinePart;
    const std::size_t cut = text::CompleteLength(text, charset_);
    carry_.assign(text, cut);
    text.resize(cut);
    return;
  }
  const auto at = static_cast<std::size_t>(end - text.begin());
  std::size_t after = at + 1;
  if (*end == '\r') {
    if (after == text.size()) {
      after_cr_ = true;
    } else if (text[after] == '\n') {
      ++after;
    }
  }
  carry_.assign(text, after);
  text.resize(at);
  in_long_line_ = false;
  chunk.kind = Chunk::Kind::kLongLineEnd;
}

}  // namespace movaro::tool
