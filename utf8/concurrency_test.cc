// Many threads calling movaro_find and movaro_find_many at once, more than the workspace pool
// has slots; run in the ThreadSanitizer build (preset tsan).
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "movaro_utf8.h"

namespace {

// Numbers that take each way to a key: bare, normalised, converted as written, refused.
const char* const kNumbers[] = {"13939390587",
                                "+86 139-3939-0587",
                                "１３００００００００１",
                                "1899999 x",
                                "北京",
                                "\xFF"
                                "1"};

TEST(Utf8ConcurrencyTest, ThreadsGetTheAnswersOfOneThread) {
  constexpr std::size_t kCount = sizeof kNumbers / sizeof kNumbers[0];
  movaro_answer expected[kCount];
  int results[kCount];
  for (std::size_t i = 0; i < kCount; ++i) results[i] = movaro_find(kNumbers[i], &expected[i]);

  constexpr int kThreads = 80;
  std::atomic<bool> start{false};
  std::atomic<int> mismatches{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      while (!start.load(std::memory_order_acquire)) std::this_thread::yield();
      for (int round = 0; round < 50; ++round) {
        const std::size_t i = static_cast<std::size_t>(t + round) % kCount;
        movaro_answer answer;
        if (movaro_find(kNumbers[i], &answer) != results[i] ||
            std::memcmp(&answer, &expected[i], sizeof answer) != 0) {
          ++mismatches;
        }
        movaro_answer many[kCount];
        movaro_find_many(kNumbers, kCount, many);
        if (std::memcmp(many, expected, sizeof many) != 0) ++mismatches;
      }
    });
  }
  start.store(true, std::memory_order_release);
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace
