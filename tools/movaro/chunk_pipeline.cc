/*
 * Answers one chunk's lines from memory, leaving output, problems and any exception in the chunk
 * itself.
 */
#include "tools/movaro/chunk_pipeline.h"

#include <istream>
#include <streambuf>

#include "tools/movaro/line_reader.h"

namespace movaro::cli {
namespace {

// Reads a chunk's text in place.
class TextBuffer : public std::streambuf {
 public:
  explicit TextBuffer(std::string& text) {
    // No underflow override: the stream ends where the text does.
    setg(text.data(), text.data(), text.data() + text.size());
  }
};

}  // namespace

void AnswerChunk(Answerer& answerer, Chunk& chunk) {
  try {
    answerer.set_first(chunk.first);
    TextBuffer buffer(chunk.text);
    std::istream in(&buffer);
    LineReader reader(in, kMaxNumberLength, 1 << 16, chunk.first);
    Line line;
    while (reader.Next(line)) {
      if (const char* problem = answerer.AnswerLine(line, chunk.output)) {
        // Noted before the count moves on: counting from 0, the third line gets 2.
        chunk.problems.emplace_back(chunk.lines, problem);
      }
      ++chunk.lines;
    }
  } catch (...) {
    // An exception leaving a worker's thread function would end the process.
    chunk.error = std::current_exception();
  }
}

}  // namespace movaro::cli
