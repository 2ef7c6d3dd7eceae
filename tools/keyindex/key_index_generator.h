#ifndef MOVARO_TOOLS_KEYINDEX_KEY_INDEX_GENERATOR_H_
#define MOVARO_TOOLS_KEYINDEX_KEY_INDEX_GENERATOR_H_

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// Makes the key index of a table file (lookup/key_index.h) as C++ source for the library.
namespace movaro::keyindex {

// What one scan by characters over a table text finds out.
struct KeyPositions {
  // Bytes of the whole table file.
  std::uint32_t file_length = 0;
  // Bytes before the first NUL, where the library's table text ends.
  std::uint32_t table_length = 0;
  // Whether the scan reaches every byte below 0x40 on a character boundary.
  bool low_bytes_start_characters = true;
  // Every seven-digit key that starts on a character boundary, by its value, with the
  // 0-based position of its first such occurrence.
  std::map<std::uint32_t, std::uint32_t> first;
  // Every pair of bytes (first * 256 + second) that begins on a character boundary.
  std::bitset<65536> boundary_pairs;
};

// Scans `table` by characters from its first byte, as the lookup's search does, up to the
// first NUL.
KeyPositions ScanKeyPositions(std::string_view table);

// Returns the answer that the lookup's text operations cut out of `text` for a key found at
// 0-based `position`, or for a key found nowhere when `position` is npos: the 51-byte
// window from there, its line up to the first CR LF that a scan by characters meets, that
// line's pieces at the commas, and pieces 2 to 5 under the four labels.
std::string LiteralAnswer(std::string_view text, std::size_t position);

// Returns the source of EmbeddedKeyIndex() for `positions`, which ScanKeyPositions found in
// `table`, made from the file `source`.
std::string IndexSource(const KeyPositions& positions, std::string_view table,
                        std::string_view source);

}  // namespace movaro::keyindex

#endif  // MOVARO_TOOLS_KEYINDEX_KEY_INDEX_GENERATOR_H_
