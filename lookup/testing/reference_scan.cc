// One scan by characters for the keys of a whole test, and the answer cut at what it finds.
#include "lookup/testing/reference_scan.h"

#include <cstring>

#include "lookup/key_index.h"
#include "lookup/testing/literal_lookup.h"
#include "movaro.h"

namespace movaro::testing {

std::uint64_t PackKey(const char* key) {
  std::uint64_t packed = 0;
  std::memcpy(&packed, key, kKeyLength);
  return packed;
}

std::unordered_map<std::uint64_t, long> FirstPositions(std::string_view table,
                                                       const std::vector<std::string>& numbers) {
  std::unordered_map<std::uint64_t, long> positions;
  std::vector<bool> first_pairs(65536);
  for (const std::string& number : numbers) {
    positions.emplace(PackKey(number.data()), -1);
    first_pairs[static_cast<unsigned char>(number[0]) << 8 |
                static_cast<unsigned char>(number[1])] = true;
  }
  for (std::size_t at = 0; at + kKeyLength <= table.size();
       at += static_cast<unsigned char>(table[at]) >= 0x80 ? 2 : 1) {
    if (!first_pairs[static_cast<unsigned char>(table[at]) << 8 |
                     static_cast<unsigned char>(table[at + 1])]) {
      continue;
    }
    const auto found = positions.find(PackKey(table.data() + at));
    if (found != positions.end() && found->second == -1) found->second = static_cast<long>(at) + 1;
  }
  return positions;
}

Text AnswerInWindow(std::string_view table, long position) {
  if (position < 0) return AnswerAtPosition("", position);
  const std::string window(table.substr(position - 1, kWindowLength));
  return AnswerAtPosition(window.c_str(), 1);
}

}  // namespace movaro::testing
