#ifndef MOVARO_PROGRAMS_MOVARO_LINE_READER_H_
#define MOVARO_PROGRAMS_MOVARO_LINE_READER_H_

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace movaro::cli {

// One line of input, without its line end.
struct Line {
  // The line's bytes; empty when the line is too long.
  std::string_view text;
  // Whether the line held more bytes than the reader keeps; they were skipped unread.
  bool too_long = false;
};

// Splits a stream into lines ended by LF, CR LF or CR alone; a last line without a line end
// counts too, and so does an empty line. A UTF-8 byte order mark at the very start is no part
// of the first line. Memory stays bounded whatever the input: the reader holds one
// chunk and at most max_length + 1 bytes of a line that crosses chunks, and skips the rest of
// a longer line without keeping it.
class LineReader {
 public:
  // Reads from `in`, `chunk_size` bytes at a time; lines of more than `max_length` bytes are
  // too long. `at_start` tells whether `in` begins the input, where a byte order mark is no
  // text.
  LineReader(std::istream& in, std::size_t max_length, std::size_t chunk_size = 1 << 16,
             bool at_start = true);

  // Reads the next line; returns false at the end of the input or when reading failed (the
  // stream is bad then). The line's text stays valid until the next call.
  bool Next(Line& line);

  // Returns whether the next call reads from the stream: no byte of the last chunk is left.
  bool drained() const { return begin_ == end_; }

  // Returns how many bytes of input the lines read so far took, line ends included.
  std::uint64_t consumed() const { return read_ - static_cast<std::uint64_t>(end_ - begin_); }

 private:
  // Reads the next chunk; returns false when there is none.
  bool Refill();
  // Keeps bytes of a line that crosses chunks, up to the bound.
  void Keep(const char* begin, const char* end);
  // Makes line of the bytes kept, when a line is pending, or else of those between begin and
  // end; the pending line ends there.
  void Finish(const char* begin, const char* end, Line& line);

  std::istream& in_;
  std::size_t max_length_;
  std::vector<char> chunk_;
  const char* begin_ = nullptr;
  const char* end_ = nullptr;
  std::uint64_t read_ = 0;
  // The start of a line that crosses chunks: whether there is one, and its first bytes.
  bool pending_ = false;
  bool overflowed_ = false;
  // Whether the last line ended with a CR at the end of a chunk, so that an LF at the start of
  // the next belongs to it.
  bool after_cr_ = false;
  // Whether a line has been returned, after which a byte order mark is text.
  bool started_ = false;
  std::string kept_;
};

}  // namespace movaro::cli

#endif  // MOVARO_PROGRAMS_MOVARO_LINE_READER_H_
