#ifndef MOVARO_PROGRAMS_MOVARO_CHUNK_PIPELINE_H_
#define MOVARO_PROGRAMS_MOVARO_CHUNK_PIPELINE_H_

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "programs/movaro/answerer.h"

namespace movaro::cli {

// A run of whole input lines, answered as one piece of work.
struct Chunk {
  // Whether it begins the input, where a byte order mark is no text and the text format's
  // first answer has no empty line before it.
  bool first = false;
  // The lines, each with its line end (the input's last line perhaps without).
  std::string text;

  // The answer: the output of all its lines, how many there were, why each unusable one is
  // unusable (its index among them and the message), or what went wrong instead.
  std::string output;
  std::uint64_t lines = 0;
  std::vector<std::pair<std::uint64_t, const char*>> problems;
  std::exception_ptr error;
};

// Answers every line of `chunk` with `answerer` and fills in the chunk's answer.
void AnswerChunk(Answerer& answerer, Chunk& chunk);

// Answers chunks on worker threads, each with an Answerer of its own, and hands them back in
// the order in which they came. The caller bounds the chunks in flight, and with them memory.
class ChunkPipeline {
 public:
  // Starts `threads` workers (at least one), each with an Answerer made by `make_answerer`.
  ChunkPipeline(unsigned threads, const std::function<std::unique_ptr<Answerer>()>& make_answerer);
  ChunkPipeline(const ChunkPipeline&) = delete;
  ChunkPipeline& operator=(const ChunkPipeline&) = delete;
  // Stops the workers once they are done with the chunk in hand; chunks not yet taken are
  // dropped.
  ~ChunkPipeline();

  // Queues `chunk` for answering.
  void Submit(std::unique_ptr<Chunk> chunk);

  // Returns the oldest chunk submitted and not yet taken once it is answered, waiting for it;
  // null when there is none.
  std::unique_ptr<Chunk> Take();

  // Returns how many chunks were submitted and not yet taken.
  std::size_t in_flight() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace movaro::cli

#endif  // MOVARO_PROGRAMS_MOVARO_CHUNK_PIPELINE_H_
