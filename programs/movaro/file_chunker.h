#ifndef MOVARO_PROGRAMS_MOVARO_FILE_CHUNKER_H_
#define MOVARO_PROGRAMS_MOVARO_FILE_CHUNKER_H_

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>

#include "programs/movaro/chunk.h"
#include "programs/movaro/chunk_reader.h"
#include "programs/movaro/file_buffer.h"

namespace movaro::tool {

// Cuts standard input that is a regular file into chunks of whole lines by where they lie in
// the file, reading only the few bytes around each cut: the threads that answer the chunks
// read their texts (ReadText), so the reading thread's work does not grow with the input.
// Lines and chunks are as ChunkReader makes them of the same bytes, though cut elsewhere:
// lines end with LF, CR LF or CR alone, a CR LF is never cut in two, and a UTF-8 byte order
// mark at the start is no part of the text. Where the line at a cut runs on for more than a
// block, the rest of the input is left to ChunkReader, which hands out long lines in pieces.
class FileChunker {
 public:
  // What Next gave.
  enum class Step {
    // A chunk of lines, to be read with ReadText.
    kChunk,
    // The end of the input.
    kEnd,
    // No chunk: the rest of the input, from where the chunks so far ended, is for ChunkReader
    // to read, once LeaveDescriptor has set the descriptor there.
    kStream,
  };

  // Returns a chunker for `in`, cutting chunks of about `block_size` bytes, when it reads a
  // regular file that tells its size through a FileBuffer that holds nothing yet; null
  // otherwise. Throws ReadError when a read fails.
  static std::unique_ptr<FileChunker> For(std::istream& in, std::size_t block_size);

  // Sets `chunk` to the next chunk of lines, its text unread (what `text` holds until then is
  // no part of it), or says why there is none. Throws ReadError when a read fails.
  Step Next(Chunk& chunk);

  // Sets the descriptor to where the chunks so far ended, as reading them through would have
  // left it; throws ReadError when it cannot. Only once no chunk is being read: on Windows
  // each read moves it.
  void LeaveDescriptor() { file_.Seek(next_); }

  // Reads the text of a chunk that Next gave, on any thread; what goes wrong is kept in the
  // chunk's error.
  void ReadText(Chunk& chunk) const;

  // The block size as ChunkReader has it: how large the chunks are from now on, between
  // kLeastChunkBlockSize and the size given when made.
  std::size_t block_size() const { return block_size_; }
  void set_block_size(std::size_t block_size) { block_size_ = ClampBlockSize(block_size, most_); }

  // Returns how many bytes of input the chunks so far took.
  std::uint64_t consumed() const { return next_ - start_; }

 private:
  FileChunker(FileBuffer& file, std::uint64_t start, std::size_t block_size);

  // Returns the offset just after the end of the line that holds the byte at `at`, or the end
  // of the file when that comes first; nothing when the line runs on for more than a block.
  std::optional<std::uint64_t> LineEndAfter(std::uint64_t at) const;

  FileBuffer& file_;
  // Where the input began, and where the next chunk begins.
  std::uint64_t start_;
  std::uint64_t next_;
  // The file's size as last seen; seen again before the end is told.
  std::uint64_t size_;
  // The block size given when made, the most; and the one of the chunks from now on.
  std::size_t most_;
  std::size_t block_size_;
};

}  // namespace movaro::tool

#endif  // MOVARO_PROGRAMS_MOVARO_FILE_CHUNKER_H_
