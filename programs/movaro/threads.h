// The threads, mutexes and condition variables that the workers of --jobs run on.
#ifndef MOVARO_PROGRAMS_MOVARO_THREADS_H_
#define MOVARO_PROGRAMS_MOVARO_THREADS_H_

#include <functional>
#include <memory>
#include <mutex>

// A mutex, a condition variable and a thread in the manner of the standard ones, which mingw's
// win32 run time leaves out. One implementation per platform (threads_posix.cc on the standard
// library, threads_windows.cc on Windows' own).
namespace movaro::tool {

// A mutex that std::unique_lock and std::lock_guard hold.
class Mutex {
 public:
  Mutex();
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;
  ~Mutex();

  // Returns once the calling thread holds the mutex.
  void lock();
  // Lets go of the mutex, which the calling thread holds.
  void unlock();

 private:
  friend class ConditionVariable;
  struct Native;
  std::unique_ptr<Native> native_;
};

// What threads that hold a Mutex wait on until another thread wakes them.
class ConditionVariable {
 public:
  ConditionVariable();
  ConditionVariable(const ConditionVariable&) = delete;
  ConditionVariable& operator=(const ConditionVariable&) = delete;
  ~ConditionVariable();

  // Lets go of the mutex of `lock`, waits to be woken and holds the mutex again; it may also
  // return without a wake-up.
  void Wait(std::unique_lock<Mutex>& lock);

  // Returns once `done` holds, checked with the mutex of `lock` held.
  template <typename Predicate>
  void Wait(std::unique_lock<Mutex>& lock, Predicate done) {
    while (!done()) Wait(lock);
  }

  // Wakes one waiting thread, if any.
  void NotifyOne();
  // Wakes every waiting thread.
  void NotifyAll();

 private:
  struct Native;
  std::unique_ptr<Native> native_;
};

// A thread that runs one function, waited for when the object goes.
class Thread {
 public:
  // Starts a thread that runs `run`. Throws std::exception when the system starts none.
  explicit Thread(std::function<void()> run);
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;
  // Returns once the thread has ended.
  ~Thread();

 private:
  struct Native;
  std::unique_ptr<Native> native_;
};

}  // namespace movaro::tool

#endif  // MOVARO_PROGRAMS_MOVARO_THREADS_H_
