// movaro_numbers COUNT [all|table] [SEED]: writes COUNT random eleven-digit numbers to
// standard output, one a line, from the benchmark's generator: of the blocks 130 to 199
// (all, the default) or of the blocks that the embedded table holds (table).

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/random_numbers.h"
#include "lookup/library.h"
#include "lookup/library_text.h"
#include "lookup/table.h"

int main(int argc, char** argv) {
  const char* kind = argc >= 3 ? argv[2] : "all";
  char* end = nullptr;
  const unsigned long long count = argc >= 2 ? std::strtoull(argv[1], &end, 10) : 0;
  if (argc < 2 || argc > 4 || *end != '\0' ||
      (std::strcmp(kind, "all") != 0 && std::strcmp(kind, "table") != 0)) {
    std::fputs("usage: movaro_numbers COUNT [all|table] [SEED]\n", stderr);
    return 2;
  }
  const std::uint64_t seed = argc == 4 ? std::strtoull(argv[3], nullptr, 10) : 1;
  std::vector<int> blocks = movaro::bench::AllBlocks();
  if (std::strcmp(kind, "table") == 0) {
    movaro::AttachLibrary(movaro::kEmptyText);
    blocks = movaro::bench::TableBlocks(std::string_view(
        movaro::TableText() != nullptr ? movaro::TableText() : "", movaro::TableTextLength()));
    movaro::UnloadLibrary();
    if (blocks.empty()) {
      std::fputs("movaro_numbers: the embedded table holds no number block\n", stderr);
      return 1;
    }
  }
  // In slices, so that a large count needs no large buffer.
  movaro::bench::RandomNumbers random(std::move(blocks), seed);
  constexpr unsigned long long kSlice = 1 << 20;
  for (unsigned long long done = 0; done < count; done += kSlice) {
    const std::string numbers =
        random.Next(static_cast<std::size_t>(std::min(count - done, kSlice)));
    if (std::fwrite(numbers.data(), 1, numbers.size(), stdout) != numbers.size()) return 1;
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
