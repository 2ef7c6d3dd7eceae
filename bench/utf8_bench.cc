// movaro_utf8_bench: the UTF-8 interface against its floor, zhm of the same library, on the same
// random numbers: bare, and written as people write them; one thread and several, each on
// batches through movaro_find_many.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/random_numbers.h"
#include "bench/ratio_reporter.h"
#include "movaro.h"
#include "movaro_utf8.h"

namespace movaro::bench {
namespace {

constexpr std::size_t kCount = 1 << 16;

// kCount random numbers of every mobile block, bare.
const std::vector<std::string>& BareNumbers() {
  static const std::vector<std::string> numbers = [] {
    const std::string stream = RandomNumbers(AllBlocks(), 30).Next(kCount);
    std::vector<std::string> bare;
    for (std::size_t i = 0; i < kCount; ++i) bare.push_back(stream.substr(i * kNumberStride, 11));
    return bare;
  }();
  return numbers;
}

// The same numbers as people write them: "+86 139-3939-0587".
const std::vector<std::string>& WrittenNumbers() {
  static const std::vector<std::string> numbers = [] {
    std::vector<std::string> written;
    for (const std::string& n : BareNumbers()) {
      written.push_back("+86 " + n.substr(0, 3) + "-" + n.substr(3, 4) + "-" + n.substr(7));
    }
    return written;
  }();
  return numbers;
}

const std::vector<std::string>& Numbers(bool written) {
  return written ? WrittenNumbers() : BareNumbers();
}

void Zhm(benchmark::State& state) {
  const std::vector<std::string>& numbers = Numbers(false);
  char buffer[MOVARO_MAX_ANSWER + 1];
  std::size_t i = 0;
  for (auto _ : state) {
    std::memset(buffer, 0, sizeof buffer);
    zhm(numbers[i++ % kCount].c_str(), buffer);
    benchmark::DoNotOptimize(buffer);
  }
}

void Find(benchmark::State& state, bool written) {
  const std::vector<std::string>& numbers = Numbers(written);
  movaro_answer answer;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(movaro_find(numbers[i++ % kCount].c_str(), &answer));
  }
}

// Batches of 1024 numbers, on state.threads() threads at once.
void FindMany(benchmark::State& state) {
  const std::vector<std::string>& numbers = Numbers(false);
  std::vector<const char*> pointers;
  for (const std::string& n : numbers) pointers.push_back(n.c_str());
  constexpr std::size_t kBatch = 1024;
  std::vector<movaro_answer> answers(kBatch);
  std::size_t at = static_cast<std::size_t>(state.thread_index()) * kBatch % kCount;
  for (auto _ : state) {
    benchmark::DoNotOptimize(movaro_find_many(pointers.data() + at, kBatch, answers.data()));
    at = (at + kBatch) % kCount;
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kBatch));
}

}  // namespace
}  // namespace movaro::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  using movaro::bench::Find;
  benchmark::RegisterBenchmark("zhm", movaro::bench::Zhm);
  benchmark::RegisterBenchmark("movaro_find/bare", [](benchmark::State& s) { Find(s, false); });
  benchmark::RegisterBenchmark("movaro_find/written", [](benchmark::State& s) { Find(s, true); });
  // One name a thread count: the reporter keeps a time a name.
  const long cores = sysconf(_SC_NPROCESSORS_ONLN);
  for (long n = 1; n <= 8 && n <= cores; n *= 2) {
    benchmark::RegisterBenchmark(("movaro_find_many@" + std::to_string(n)).c_str(),
                                 movaro::bench::FindMany)
        ->Threads(static_cast<int>(n))
        ->UseRealTime();
  }
  movaro::bench::RatioReporter reporter(isatty(STDOUT_FILENO) != 0);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double floor = reporter.Nanoseconds("zhm");
  std::printf("\nmovaro_find / zhm: bare %.1f, written %.1f\n",
              reporter.Nanoseconds("movaro_find/bare") / floor,
              reporter.Nanoseconds("movaro_find/written") / floor);
  // The time of a batch counts the batches of every thread, so that its ratio to one thread's
  // is the ratio of the numbers answered a second.
  const double one = reporter.Nanoseconds("movaro_find_many@1");
  for (long n = 2; n <= 8 && n <= cores; n *= 2) {
    std::printf("movaro_find_many on %ld threads: %.2f times the numbers a second of one\n", n,
                one / reporter.Nanoseconds("movaro_find_many@" + std::to_string(n)));
  }
  benchmark::Shutdown();
  return 0;
}
