#ifndef MOVARO_PROGRAMS_MOVARO_CHUNK_READER_H_
#define MOVARO_PROGRAMS_MOVARO_CHUNK_READER_H_

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace movaro::cli {

// Cuts a stream into chunks of whole lines for the workers of --jobs, which split them with a
// LineReader each: only the last line end of each read is looked for, so the reading thread
// does little per line. A CR LF is never cut in two, and a line longer than `max_length` is
// cut short, still too long, so that memory stays bounded.
class ChunkReader {
 public:
  // Reads from `in`, `block_size` bytes at a time; lines of more than `max_length` bytes are
  // too long.
  ChunkReader(std::istream& in, std::size_t max_length, std::size_t block_size = 1 << 16);

  // Replaces `text` with the next lines of the input, each with its line end, the last one
  // without it at the end of the input; returns false at the end of the input or when reading
  // failed (the stream is bad then). Each call reads, and hands out all that it read but an
  // unfinished line.
  bool Next(std::string& text);

  // Returns how many bytes of input the chunks so far took.
  std::uint64_t consumed() const { return read_ - carry_.size(); }

 private:
  // Reads the next block into `block_`; returns false when there is none.
  bool Refill();

  std::istream& in_;
  // A line without its end is cut to this many bytes: more than max_length even with a byte
  // order mark before it.
  std::size_t cut_length_;
  std::vector<char> block_;
  std::size_t block_used_ = 0;
  std::uint64_t read_ = 0;
  // The start of a line whose end has not been read.
  std::string carry_;
  // Whether the rest of a line that was cut short is being skipped.
  bool skipping_ = false;
};

}  // namespace movaro::cli

#endif  // MOVARO_PROGRAMS_MOVARO_CHUNK_READER_H_
