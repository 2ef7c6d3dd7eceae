// The chunk source of standard input that is a regular file, whose chunks the threads that
// answer them read by offset.
#ifndef MOVARO_PROGRAMS_MOVARO_FILE_CHUNKER_H_
#define MOVARO_PROGRAMS_MOVARO_FILE_CHUNKER_H_

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>

#include "programs/movaro/chunk.h"
#include "programs/movaro/chunk_reader.h"
#include "programs/movaro/chunk_source.h"
#include "programs/movaro/file_buffer.h"
#include "text/encoding.h"

namespace movaro::tool {

// Cuts standard input that is a regular file into chunks of whole lines by where they lie in
// the file, reading only the few bytes around each cut: the threads that answer the chunks
// read their texts (Fill), so the reading thread's work does not grow with the input. Lines
// and chunks are as ChunkReader makes them of the same bytes, though cut elsewhere: lines end
// with LF, CR LF or CR alone, a CR LF is never cut in two, and a UTF-8 byte order mark at the
// start is no part of the text. Where the line at a cut runs on for more than a read size, the
// rest of the input is read as a stream, by a ChunkReader, which hands out long lines in
// pieces. Each of these two hand-overs, to the stream and at the end, where the descriptor is
// left after the chunks as reading them through would have left it, first asks to settle.
class FileChunker : public ChunkSource {
 public:
  // Returns a chunker for `file`, the buffer of `in`, cutting chunks of about `read_size` bytes,
  // when it is a regular file that tells its size and that holds nothing read yet; null
  // otherwise (also for null). The stream that may follow cuts long lines between characters
  // of `charset`. Throws ReadError when a read fails.
  static std::unique_ptr<FileChunker> For(std::istream& in, FileBuffer* file, text::Charset charset,
                                          std::size_t read_size);

  // Sets `chunk` to the next chunk of lines, its text unread (what `text` holds until then is
  // no part of it) until the file is read as a stream. Throws ReadError when a read fails, also
  // when the descriptor cannot be left where the chunks ended.
  Step Next(Chunk& chunk) override;

  // Reads the text of a chunk that Next gave, its text unread, on any thread.
  void Fill(Chunk& chunk) const override;

  // Returns false until the file is read as a stream, then as ChunkReader does.
  bool MayWait() const override { return stream_ && stream_->MayWait(); }

  std::size_t read_size() const override { return stream_ ? stream_->read_size() : read_size_; }
  void set_read_size(std::size_t read_size) override;

  std::uint64_t consumed() const override {
    return next_ - start_ + (stream_ ? stream_->consumed() : 0);
  }

 private:
  // Where Next stands.
  enum class State { kChunks, kSettlingForStream, kStream, kSettlingForEnd, kEnded };

  FileChunker(std::istream& in, FileBuffer& file, text::Charset charset, std::uint64_t start,
              std::size_t read_size);

  // Returns the offset just after the end of the line that holds the byte at `at`, or the end
  // of the file when that comes first; nothing when the line runs on for more than a read size.
  std::optional<std::uint64_t> LineEndAfter(std::uint64_t at) const;

  std::istream& in_;
  FileBuffer& file_;
  text::Charset charset_;
  State state_ = State::kChunks;
  // Where the input began, and where the next chunk begins.
  std::uint64_t start_;
  std::uint64_t next_;
  // The file's size as last seen; seen again before the end is told.
  std::uint64_t size_;
  // The read size given when made, the most; and the one of the chunks from now on.
  std::size_t most_;
  std::size_t read_size_;
  // The rest of the input read as a stream, from the place where the chunks ended.
  std::optional<ChunkReader> stream_;
};

}  // namespace movaro::tool

#endif  // MOVARO_PROGRAMS_MOVARO_FILE_CHUNKER_H_
