#include "lookup/key_index.h"

namespace movaro {

bool MayOccurOnBoundary(const KeyIndex& index, const char* key) {
  for (int at = 0; at + 1 < 7;) {
    const unsigned first = static_cast<unsigned char>(key[at]);
    const unsigned pair = first << 8 | static_cast<unsigned char>(key[at + 1]);
    if ((index.boundary_pairs[pair >> 3] >> (pair & 7) & 1) == 0) return false;
    at += first >= 0x80 ? 2 : 1;
  }
  return true;
}

long FindInKeyIndex(const KeyIndex& index, const char* digits) {
  std::uint32_t group = 0;
  for (int i = 0; i < 4; ++i) group = group * 10 + static_cast<std::uint32_t>(digits[i] - '0');
  std::uint32_t key = 0;
  for (int i = 4; i < 7; ++i) key = key * 10 + static_cast<std::uint32_t>(digits[i] - '0');
  const std::uint16_t slot = index.groups[group];
  if (slot == KeyIndex::kNone) return -1;
  const std::uint16_t offset = index.offsets[slot * KeyIndex::kGroupSize + key];
  if (offset == KeyIndex::kNone) return -1;
  return static_cast<long>(index.bases[slot] + offset);
}

}  // namespace movaro
