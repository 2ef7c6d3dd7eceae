#ifndef MOVARO_BENCH_RANDOM_NUMBERS_H_
#define MOVARO_BENCH_RANDOM_NUMBERS_H_

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

// The random eleven-digit numbers that the benchmark and bench/throughput.sh feed
// the lookup, from one generator so that their figures speak of the same input.
namespace movaro::bench {

// Every number block (first three digits) of the mobile range, 130 to 199.
std::vector<int> AllBlocks();

// Returns the number blocks that begin the lines of `table`, a table text, in ascending order.
std::vector<int> TableBlocks(std::string_view table);

// Bytes that each number of RandomNumbers takes, its newline included.
inline constexpr std::size_t kNumberStride = 12;

// A stream of numbers, each eleven digits and a newline: the first three digits one of the
// blocks, chosen uniformly, then eight uniform digits. The same blocks and seed give the
// same stream on every machine, however it is cut into calls of Next.
class RandomNumbers {
 public:
  // Draws from `blocks`, which must not be empty.
  RandomNumbers(std::vector<int> blocks, std::uint64_t seed);

  // Returns the next `count` numbers of the stream, kNumberStride bytes each.
  std::string Next(std::size_t count);

 private:
  std::vector<int> blocks_;
  std::mt19937_64 random_;
};

}  // namespace movaro::bench

#endif  // MOVARO_BENCH_RANDOM_NUMBERS_H_
