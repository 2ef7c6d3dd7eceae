#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "programs/movaro/threads.h"

namespace movaro::tool {

struct Mutex::Native {
  std::mutex mutex;
};

Mutex::Mutex() : native_(std::make_unique<Native>()) {}
Mutex::~Mutex() = default;
void Mutex::lock() { native_->mutex.lock(); }
void Mutex::unlock() { native_->mutex.unlock(); }

struct ConditionVariable::Native {
  std::condition_variable condition;
};

ConditionVariable::ConditionVariable() : native_(std::make_unique<Native>()) {}
ConditionVariable::~ConditionVariable() = default;

void ConditionVariable::Wait(std::unique_lock<Mutex>& lock) {
  // The standard condition waits on the standard mutex inside ours, which `lock` holds.
  std::unique_lock held(lock.mutex()->native_->mutex, std::adopt_lock);
  native_->condition.wait(held);
  held.release();
}

void ConditionVariable::NotifyOne() { native_->condition.notify_one(); }
void ConditionVariable::NotifyAll() { native_->condition.notify_all(); }

struct Thread::Native {
  std::thread thread;
};

// Braces, not make_unique's parentheses, build the aggregate: clang 14 has no parenthesised
// aggregate initialisation.
Thread::Thread(std::function<void()> run)
    : native_(std::make_unique<Native>(Native{std::thread(std::move(run))})) {}

Thread::~Thread() { native_->thread.join(); }

}  // namespace movaro::tool
