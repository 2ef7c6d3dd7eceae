/*
 * Turns a list of three-digit blocks, fixed or scanned from a table's lines, into random numbers;
 * the engine's state carries over between calls of Next, so slices join into one stream.
 */
#include "bench/random_numbers.h"

#include <utility>

namespace movaro::bench {

std::vector<int> AllBlocks() {
  std::vector<int> blocks;
  for (int block = 130; block <= 199; ++block) blocks.push_back(block);
  return blocks;
}

std::vector<int> TableBlocks(std::string_view table) {
  std::vector<bool> seen(1000);
  for (std::size_t at = 0; at + 3 <= table.size();) {
    int block = 0;
    // With a non-digit among the three, block can be negative or beyond 999, so it may index seen
    // only while this holds.
    bool digits = true;
    for (std::size_t i = at; i < at + 3; ++i) {
      digits = digits && table[i] >= '0' && table[i] <= '9';
      block = block * 10 + (table[i] - '0');
    }
    if (digits) seen[block] = true;
    const std::size_t end = table.find('\n', at);
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  std::vector<int> blocks;
  for (int block = 0; block < 1000; ++block) {
    if (seen[block]) blocks.push_back(block);
  }
  return blocks;
}

RandomNumbers::RandomNumbers(std::vector<int> blocks, std::uint64_t seed)
    : blocks_(std::move(blocks)), random_(seed) {}

std::string RandomNumbers::Next(std::size_t count) {
  // mt19937_64's output is fixed by the standard; the distributions' are not, so the
  // digits are taken from its raw output.
  std::string numbers(count * kNumberStride, '\n');
  for (std::size_t i = 0; i < count; ++i) {
    char* number = numbers.data() + i * kNumberStride;
    // Two draws a number, block first; another order or count would change the stream a seed
    // gives.
    int block = blocks_[random_() % blocks_.size()];
    for (int digit = 2; digit >= 0; --digit, block /= 10) {
      number[digit] = static_cast<char>('0' + block % 10);
    }
    std::uint64_t rest = random_() % 100000000;
    // Filled from the right, so a rest of 1234 gives 00001234, and index 11 keeps its newline.
    for (int digit = 10; digit >= 3; --digit, rest /= 10) {
      number[digit] = static_cast<char>('0' + rest % 10);
    }
  }
  return numbers;
}

}  // namespace movaro::bench
