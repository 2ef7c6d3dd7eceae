// The workers of --jobs: threads that answer chunks and hand them back in input order.
#ifndef MOVARO_PROGRAMS_MOVARO_CHUNK_PIPELINE_H_
#define MOVARO_PROGRAMS_MOVARO_CHUNK_PIPELINE_H_

#include <cstddef>
#include <functional>
#include <memory>

#include "programs/movaro/answerer.h"
#include "programs/movaro/chunk.h"
#include "programs/movaro/chunk_source.h"

namespace movaro::tool {

// Answers chunks on worker threads, each with an Answerer of its own, and hands them back in
// the order in which they came. The caller bounds the chunks in flight, and with them memory.
class ChunkPipeline {
 public:
  // Starts `threads` workers (at least one), each with an Answerer made by `make_answerer`.
  // A worker reads the text of a chunk that `source` gave with its text unread before it
  // answers it.
  ChunkPipeline(unsigned threads, const std::function<std::unique_ptr<Answerer>()>& make_answerer,
                const ChunkSource& source);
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

}  // namespace movaro::tool

#endif  // MOVARO_PROGRAMS_MOVARO_CHUNK_PIPELINE_H_
