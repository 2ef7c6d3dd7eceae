// Where the chunk loop takes its chunks from: one interface over standard input read as a
// stream (ChunkReader) and read as a regular file whose chunks the workers read (FileChunker).
#ifndef MOVARO_PROGRAMS_MOVARO_CHUNK_SOURCE_H_
#define MOVARO_PROGRAMS_MOVARO_CHUNK_SOURCE_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "programs/movaro/chunk.h"

namespace movaro::tool {

// The most bytes that a chunk source reads at a time, and the fewest that it is asked to. A
// chunk of a stream holds at most twice as many: a line begun in one read and the next read.
inline constexpr std::size_t kChunkReadSize = 1 << 16;
inline constexpr std::size_t kLeastReadSize = 1 << 14;

// Returns `read_size` within the sizes that a source of at most `most` bytes at a time is
// asked for: kLeastReadSize to `most`, or `most` alone when that is less.
inline std::size_t ClampReadSize(std::size_t read_size, std::size_t most) {
  return std::clamp(read_size, std::min(kLeastReadSize, most), most);
}

// Hands out the input in chunks, in order. Only the thread that made it calls it, except Fill.
class ChunkSource {
 public:
  // What Next gave.
  enum class Step {
    // A chunk; its text may still be in the input (Chunk::unread), for Fill to read.
    kChunk,
    // The end of the input, or a failed read of a stream, which leaves the stream bad.
    kEnd,
    // No chunk yet: Next is to be called again once every chunk given so far has been
    // taken back, answered, from the threads that read and answer them.
    kSettle,
  };

  virtual ~ChunkSource() = default;

  // Sets `chunk` to the next piece of the input, none of it answered, or says why there is
  // none. Throws ReadError when a read of a file fails.
  virtual Step Next(Chunk& chunk) = 0;

  // Reads the text of a chunk that Next gave with its text unread, on any thread; what goes
  // wrong is kept in the chunk's error.
  virtual void Fill(Chunk& chunk) const = 0;

  // Returns whether the next read may wait for input to arrive, so that the results so far
  // are to go out first.
  virtual bool MayWait() const = 0;

  // Returns how many bytes one read takes from now on; set_read_size sets it, within
  // kLeastReadSize (or less when the source was made with less) and the size the source was
  // made with.
  virtual std::size_t read_size() const = 0;
  virtual void set_read_size(std::size_t read_size) = 0;

  // Returns how many bytes of input the chunks so far took.
  virtual std::uint64_t consumed() const = 0;
};

}  // namespace movaro::tool

#endif  // MOVARO_PROGRAMS_MOVARO_CHUNK_SOURCE_H_
