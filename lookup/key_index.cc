/*
 * Rules out keys that cannot occur in the table by testing their byte pairs against a bitmap.
 */
#include "lookup/key_index.h"

namespace movaro {

bool MayOccurOnBoundary(const KeyIndex& index, const char* key) {
  for (std::size_t at = 0; at + 1 < kKeyLength;) {
    const unsigned first = static_cast<unsigned char>(key[at]);
    const unsigned pair = first << 8 | static_cast<unsigned char>(key[at + 1]);
    if ((index.boundary_pairs[pair >> 3] >> (pair & 7) & 1) == 0) return false;
    // A lead byte takes its trail byte along.
    at += first >= 0x80 ? 2 : 1;
  }
  return true;
}

}  // namespace movaro
