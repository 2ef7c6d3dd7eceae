// The unit of work of the tool's input: a piece of standard input and the results written
// for it.
#ifndef MOVARO_PROGRAMS_MOVARO_CHUNK_H_
#define MOVARO_PROGRAMS_MOVARO_CHUNK_H_

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "programs/movaro/output_buffer.h"

namespace movaro::tool {

// Answering a chunk of lines stops at the first line after its output has reached this many
// bytes, and goes on later from there: lines of a byte or two give a hundred times as many
// bytes of output, which would otherwise all be held at once.
inline constexpr std::size_t kChunkOutputLimit = 1 << 21;
// Room for the output and the lines that take it past the bound (a batch of results, or one of
// a line shown in full), made before a chunk is answered, so that its output is copied to grow
// only for a line of more than 64 KiB shown in full.
inline constexpr std::size_t kChunkOutputRoom = kChunkOutputLimit + (1 << 16);

// A piece of the input answered as one piece of work, and its results.
struct Chunk {
  enum class Kind {
    // Whole lines, each with its line end (the input's last line perhaps without).
    kLines,
    // The bytes of a line too long to hold, in pieces cut between characters: its first piece,
    // a piece of its middle, or its last piece, which ends it.
    kLongLineStart,
    kLongLinePart,
    kLongLineEnd,
  };

  Kind kind = Kind::kLines;
  // Whether it begins the output, where the text format's first answer has no empty line
  // before it.
  bool first = false;
  std::string text;
  // How many bytes of text the answers so far have taken; the chunk is done when they have
  // taken all of it.
  std::size_t answered = 0;
  // When not 0, the text is still in the input file, which its ChunkSource's Fill reads on
  // the thread that answers the chunk: at most this many bytes (fewer only where the file
  // ends) at `offset`. Until then `text` holds no part of the input.
  std::size_t unread = 0;
  std::uint64_t offset = 0;

  // The results: the output of its lines, how many lines it ends, why each unusable one is
  // unusable (its index among them and the message), or what went wrong instead.
  OutputBuffer output;
  std::uint64_t lines = 0;
  std::vector<std::pair<std::uint64_t, const char*>> problems;
  std::exception_ptr error;

  // Returns whether the answers so far took the whole of the text.
  bool done() const { return answered == text.size(); }

  // Empties the results for the chunk's next use, or for the results of the rest of its text,
  // keeping the memory.
  void ClearResults() {
    output.clear();
    lines = 0;
    problems.clear();
    error = nullptr;
  }
};

}  // namespace movaro::tool

#endif  // MOVARO_PROGRAMS_MOVARO_CHUNK_H_
