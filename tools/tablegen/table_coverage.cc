#include "tools/tablegen/table_coverage.h"

#include <map>

namespace movaro::tablegen {
namespace {

// The blocks of mobile numbers.
constexpr int kFirstBlock = 130;
constexpr int kLastBlock = 199;

}  // namespace

std::string FormatCoverage(const RecordsByPrefix& records) {
  std::map<int, std::size_t> per_block;
  for (const auto& [prefix, record] : records) ++per_block[std::stoi(prefix.substr(0, 3))];
  std::string report;
  std::string empty;
  for (int block = kFirstBlock; block <= kLastBlock; ++block) {
    const auto it = per_block.find(block);
    if (it != per_block.end()) {
      report += "block " + std::to_string(block) + ": " + std::to_string(it->second) +
                " records (" + std::to_string(it->second * 100 / 10000) + "%)\n";
      continue;
    }
    int last = block;
    while (last < kLastBlock && !per_block.contains(last + 1)) ++last;
    // Appended piece by piece: "literal" + std::to_string(...) trips a false -Wrestrict of
    // the 32-bit mingw-w64 GCC 12, which builds this file for the Windows zip's tablegen.
    empty += ' ';
    empty += std::to_string(block);
    if (last > block) {
      empty += '-';
      empty += std::to_string(last);
    }
    block = last;
  }
  std::size_t outside = 0;
  for (const auto& [block, count] : per_block) {
    if (block < kFirstBlock || block > kLastBlock) outside += count;
  }
  report += "no records:" + (empty.empty() ? std::string(" none") : empty) + "\n";
  if (outside > 0) report += std::to_string(outside) + " records outside 130-199\n";
  report += "in all: " + std::to_string(records.size()) + " records in " +
            std::to_string(per_block.size()) + " blocks\n";
  return report;
}

}  // namespace movaro::tablegen
