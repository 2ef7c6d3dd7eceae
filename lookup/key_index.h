#ifndef MOVARO_LOOKUP_KEY_INDEX_H_
#define MOVARO_LOOKUP_KEY_INDEX_H_

#include <cstddef>
#include <cstdint>

// The index of the seven-digit keys of the embedded table. The build makes it from the
// table file with keyindex and stores it in the library's image beside the table block;
// it holds, for every seven-digit key, the position that the scan by characters finds.
namespace movaro {

struct KeyIndex {
  // A group is the keys that share their first four digits.
  static constexpr std::size_t kGroupCount = 10000;
  static constexpr std::size_t kGroupSize = 1000;
  // Marks a group that holds no key, and a key that occurs nowhere.
  static constexpr std::uint16_t kNone = 0xFFFF;

  // Bytes of the file that the index was made from, the table bytes of the embedded block.
  std::uint32_t file_length;
  // Bytes of the text that the index was made from: the table bytes before the first NUL.
  std::uint32_t table_length;
  // Whether no byte below 0x40 of that text is the second byte of a character, so that the
  // nearest such byte tells where characters begin.
  bool low_bytes_start_characters;
  // Whether `groups`, `bases` and `offsets` hold every key's position; false when some
  // group spans more than 0xFFFE bytes.
  bool holds_positions;
  // kGroupCount entries, by first four digits: the group's number, or kNone.
  const std::uint16_t* groups;
  // Per group: the smallest position of its keys.
  const std::uint32_t* bases;
  // kGroupSize entries per group, by last three digits: position minus base, or kNone.
  const std::uint16_t* offsets;
  // 65,536 bits, the bit of pair (a, b) being bit (a * 256 + b) % 8 of byte
  // (a * 256 + b) / 8: set for every pair of bytes that begins on a character boundary.
  const std::uint8_t* boundary_pairs;
};

// Returns the index that the build made from the embedded table.
const KeyIndex& EmbeddedKeyIndex();

// Returns whether `key` (seven bytes) may occur on a character boundary of the text that
// `index` was made from. Read from its first byte in whole characters, a key that occurs
// there begins each of its characters on a boundary of the text, so every pair of bytes
// that starts one of them must be among the text's boundary pairs; false means it is found
// nowhere.
bool MayOccurOnBoundary(const KeyIndex& index, const char* key);

// Returns the 0-based position of the seven ASCII digits at `digits` that `index` holds,
// or -1 when they occur nowhere on a character boundary. Needs holds_positions.
long FindInKeyIndex(const KeyIndex& index, const char* digits);

}  // namespace movaro

#endif  // MOVARO_LOOKUP_KEY_INDEX_H_
