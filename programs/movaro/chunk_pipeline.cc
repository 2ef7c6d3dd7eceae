#include "programs/movaro/chunk_pipeline.h"

#include <algorithm>
#include <deque>

#include "programs/movaro/threads.h"

namespace movaro::tool {

struct ChunkPipeline::State {
  struct Entry {
    std::unique_ptr<Chunk> chunk;
    bool answered = false;
  };

  // Answers the entries in turn until told to stop.
  void Work(Answerer& answerer) {
    std::unique_lock lock(mutex);
    for (;;) {
      work.Wait(lock, [this] { return stopping || started < entries.size(); });
      if (stopping) return;
      // A deque keeps its elements in place when others are added at the back or taken from
      // the front, so the entry outlives the unlocked stretch.
      Entry& entry = entries[started++];
      lock.unlock();
      if (entry.chunk->unread > 0) source->Fill(*entry.chunk);
      if (!entry.chunk->error) answerer.AnswerChunk(*entry.chunk);
      lock.lock();
      entry.answered = true;
      answered.NotifyAll();
    }
  }

  // Stops the workers once they are done with the chunk in hand, and waits for them.
  void Stop() {
    {
      const std::lock_guard lock(mutex);
      stopping = true;
    }
    work.NotifyAll();
    workers.clear();
  }

  Mutex mutex;
  ConditionVariable work;
  ConditionVariable answered;
  std::deque<Entry> entries;
  // How many entries from the front a worker has taken.
  std::size_t started = 0;
  bool stopping = false;
  // Reads the texts of the chunks that it gave unread.
  const ChunkSource* source = nullptr;
  std::vector<std::unique_ptr<Answerer>> answerers;
  // A deque, since a thread stays where it started.
  std::deque<Thread> workers;
};

ChunkPipeline::ChunkPipeline(unsigned threads,
                             const std::function<std::unique_ptr<Answerer>()>& make_answerer,
                             const ChunkSource& source)
    : state_(std::make_unique<State>()) {
  state_->source = &source;
  for (unsigned i = 0; i < std::max(threads, 1u); ++i) {
    state_->answerers.push_back(make_answerer());
  }
  try {
    for (const auto& answerer : state_->answerers) {
      state_->workers.emplace_back([this, &answerer] { state_->Work(*answerer); });
    }
  } catch (...) {
    state_->Stop();
    throw;
  }
}

ChunkPipeline::~ChunkPipeline() { state_->Stop(); }

void ChunkPipeline::Submit(std::unique_ptr<Chunk> chunk) {
  {
    const std::lock_guard lock(state_->mutex);
    state_->entries.push_back({std::move(chunk)});
  }
  state_->work.NotifyOne();
}

std::unique_ptr<Chunk> ChunkPipeline::Take() {
  std::unique_lock lock(state_->mutex);
  if (state_->entries.empty()) return nullptr;
  state_->answered.Wait(lock, [this] { return state_->entries.front().answered; });
  std::unique_ptr<Chunk> chunk = std::move(state_->entries.front().chunk);
  state_->entries.pop_front();
  --state_->started;
  return chunk;
}

std::size_t ChunkPipeline::in_flight() const {
  const std::lock_guard lock(state_->mutex);
  return state_->entries.size();
}

}  // namespace movaro::tool
