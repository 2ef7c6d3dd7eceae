// The chunk source of standard input read as a stream: pipes, terminals, and files that
// cannot be read by offset.
#ifndef MOVARO_PROGRAMS_MOVARO_CHUNK_READER_H_
#define MOVARO_PROGRAMS_MOVARO_CHUNK_READER_H_

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

#include "programs/movaro/chunk.h"
#include "programs/movaro/chunk_source.h"
#include "text/encoding.h"

namespace movaro::tool {

// The UTF-8 byte order mark, which the input's very first bytes may be.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Cuts a stream into chunks for answering. Lines end with LF, CR LF or CR alone. A chunk of
// lines holds whole lines, copied into it from where the reads land; only the last line end of
// each read is looked for, so the reading thread does little per line, and a CR LF is never cut
// in two. A line longer than a read is handed out in pieces, cut between characters of
// `charset`, so that memory stays bounded whatever the input. A UTF-8 byte order mark at the
// very start is no part of the input's text. Every chunk's text is read when Next gives it.
class ChunkReader : public ChunkSource {
 public:
  // Reads from `in`, `read_size` bytes at a time; long lines are cut between characters of
  // `charset`, the charset in which their bytes are shown. `at_start` is false when `in` reads
  // on from a place past the input's start, where no byte order mark can be.
  ChunkReader(std::istream& in, text::Charset charset, std::size_t read_size = kChunkReadSize,
              bool at_start = true);

  // Sets the kind and the text of `chunk` to the next piece of the input, none of it answered
  // yet; gives kEnd at the end of the input or when reading failed (the stream is bad then),
  // never kSettle. Each call reads at most once when it can hand out what it holds, so that
  // lines that arrive are answered before the reader waits for more.
  Step Next(Chunk& chunk) override;

  // Does nothing: the chunks' texts are read by Next.
  void Fill(Chunk& /*chunk*/) const override {}

  // Returns whether the stream holds nothing that a read would take at once.
  bool MayWait() const override { return in_.rdbuf()->in_avail() <= 0; }

  std::size_t read_size() const override { return read_size_; }
  void set_read_size(std::size_t read_size) override {
    read_size_ = ClampReadSize(read_size, most_);
  }

  std::uint64_t consumed() const override { return read_ - carry_.size(); }

 private:
  // Appends to `text` what one read brings, at most a read size; returns how many bytes came,
  // 0 at the end of the input or on a read error.
  std::size_t Read(std::string& text);
  // Sets `chunk` to the next piece of a long line.
  void NextPiece(Chunk& chunk);

  std::istream& in_;
  text::Charset charset_;
  std::size_t most_;
  std::size_t read_size_;
  std::uint64_t read_ = 0;
  // Where each read lands before it is appended to a chunk's text: the same memory each time,
  // and so in the cache, while the text is written once, not zero-filled and then read into.
  std::unique_ptr<char[]> landing_;
  // What was read and not handed out: the start of a line, or the bytes after a long line.
  std::string carry_;
  // Whether the input's first bytes, which may be a byte order mark, are yet to come.
  bool at_start_ = true;
  // Whether the pieces of a long line are being handed out.
  bool in_long_line_ = false;
  // Whether a long line ended with a CR that was the last byte read, whose LF may come next.
  bool after_cr_ = false;
};

}  // namespace movaro::tool

#endif  // MOVARO_PROGRAMS_MOVARO_CHUNK_READER_H_
