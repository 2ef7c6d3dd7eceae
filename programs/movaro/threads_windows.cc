#include <windows.h>

#include <stdexcept>
#include <utility>

#include "programs/movaro/threads.h"

namespace movaro::tool {

struct Mutex::Native {
  SRWLOCK lock = SRWLOCK_INIT;
};

Mutex::Mutex() : native_(std::make_unique<Native>()) {}
Mutex::~Mutex() = default;
void Mutex::lock() { AcquireSRWLockExclusive(&native_->lock); }
void Mutex::unlock() { ReleaseSRWLockExclusive(&native_->lock); }

struct ConditionVariable::Native {
  CONDITION_VARIABLE condition = CONDITION_VARIABLE_INIT;
};

ConditionVariable::ConditionVariable() : native_(std::make_unique<Native>()) {}
ConditionVariable::~ConditionVariable() = default;

void ConditionVariable::Wait(std::unique_lock<Mutex>& lock) {
  // Flags of 0 say that the lock is held in exclusive mode, the way lock() takes it.
  SleepConditionVariableSRW(&native_->condition, &lock.mutex()->native_->lock, INFINITE, 0);
}

void ConditionVariable::NotifyOne() { WakeConditionVariable(&native_->condition); }
void ConditionVariable::NotifyAll() { WakeAllConditionVariable(&native_->condition); }

struct Thread::Native {
  std::function<void()> run;
  HANDLE handle = nullptr;

  static DWORD WINAPI Start(void* native) {
    static_cast<Native*>(native)->run();
    return 0;
  }
};

Thread::Thread(std::function<void()> run) : native_(std::make_unique<Native>()) {
  // The function is stored first because the new thread may call it before CreateThread returns.
  native_->run = std::move(run);
  native_->handle = CreateThread(nullptr, 0, &Native::Start, native_.get(), 0, nullptr);
  if (native_->handle == nullptr) throw std::runtime_error("cannot start a thread");
}

// The wait comes before anything is freed, since the running thread still uses native_.
Thread::~Thread() {
  WaitForSingleObject(native_->handle, INFINITE);
  CloseHandle(native_->handle);
}

}  // namespace movaro::tool
