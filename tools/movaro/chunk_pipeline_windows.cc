#include <windows.h>

#include <algorithm>
#include <deque>
#include <stdexcept>

#include "tools/movaro/chunk_pipeline.h"

namespace movaro::cli {

struct ChunkPipeline::State {
  struct Entry {
    std::unique_ptr<Chunk> chunk;
    bool answered = false;
  };

  // What a worker thread starts with.
  struct Start {
    State* state;
    Answerer* answerer;
  };

  static DWORD WINAPI Run(void* start) {
    const auto* what = static_cast<Start*>(start);
    what->state->Work(*what->answerer);
    return 0;
  }

  // Answers the entries in turn until told to stop.
  void Work(Answerer& answerer) {
    AcquireSRWLockExclusive(&lock);
    for (;;) {
      while (!stopping && started == entries.size()) {
        SleepConditionVariableSRW(&work, &lock, INFINITE, 0);
      }
      if (stopping) break;
      // A deque keeps its elements in place when others are added at the back or taken from
      // the front, so the entry outlives the unlocked stretch.
      Entry& entry = entries[started++];
      ReleaseSRWLockExclusive(&lock);
      AnswerChunk(answerer, *entry.chunk);
      AcquireSRWLockExclusive(&lock);
      entry.answered = true;
      WakeAllConditionVariable(&answered);
    }
    ReleaseSRWLockExclusive(&lock);
  }

  // Stops the workers once they are done with the chunk in hand, and waits for them.
  void Stop() {
    AcquireSRWLockExclusive(&lock);
    stopping = true;
    ReleaseSRWLockExclusive(&lock);
    WakeAllConditionVariable(&work);
    for (const HANDLE worker : workers) {
      WaitForSingleObject(worker, INFINITE);
      CloseHandle(worker);
    }
    workers.clear();
  }

  mutable SRWLOCK lock = SRWLOCK_INIT;
  CONDITION_VARIABLE work = CONDITION_VARIABLE_INIT;
  CONDITION_VARIABLE answered = CONDITION_VARIABLE_INIT;
  std::deque<Entry> entries;
  // How many entries from the front a worker has taken.
  std::size_t started = 0;
  bool stopping = false;
  std::vector<std::unique_ptr<Answerer>> answerers;
  std::vector<Start> starts;
  std::vector<HANDLE> workers;
};

ChunkPipeline::ChunkPipeline(unsigned threads,
                             const std::function<std::unique_ptr<Answerer>()>& make_answerer)
    : state_(std::make_unique<State>()) {
  for (unsigned i = 0; i < std::max(threads, 1u); ++i) {
    state_->answerers.push_back(make_answerer());
  }
  for (const auto& answerer : state_->answerers) {
    state_->starts.push_back({state_.get(), answerer.get()});
  }
  for (State::Start& start : state_->starts) {
    const HANDLE worker = CreateThread(nullptr, 0, &State::Run, &start, 0, nullptr);
    if (worker == nullptr) {
      state_->Stop();
      throw std::runtime_error("cannot start a thread");
    }
    state_->workers.push_back(worker);
  }
}

ChunkPipeline::~ChunkPipeline() { state_->Stop(); }

void ChunkPipeline::Submit(std::unique_ptr<Chunk> chunk) {
  AcquireSRWLockExclusive(&state_->lock);
  state_->entries.push_back({std::move(chunk)});
  ReleaseSRWLockExclusive(&state_->lock);
  WakeConditionVariable(&state_->work);
}

std::unique_ptr<Chunk> ChunkPipeline::Take() {
  AcquireSRWLockExclusive(&state_->lock);
  std::unique_ptr<Chunk> chunk;
  if (!state_->entries.empty()) {
    while (!state_->entries.front().answered) {
      SleepConditionVariableSRW(&state_->answered, &state_->lock, INFINITE, 0);
    }
    chunk = std::move(state_->entries.front().chunk);
    state_->entries.pop_front();
    --state_->started;
  }
  ReleaseSRWLockExclusive(&state_->lock);
  return chunk;
}

std::size_t ChunkPipeline::in_flight() const {
  AcquireSRWLockExclusive(&state_->lock);
  const std::size_t count = state_->entries.size();
  ReleaseSRWLockExclusive(&state_->lock);
  return count;
}

}  // namespace movaro::cli
