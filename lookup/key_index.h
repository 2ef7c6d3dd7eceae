#ifndef MOVARO_LOOKUP_KEY_INDEX_H_
#define MOVARO_LOOKUP_KEY_INDEX_H_

#include <cstddef>
#include <cstdint>

#include "movaro.h"

// The index of the seven-digit keys of the embedded table. The build makes it from the
// table file with keyindex and stores it in the library's image beside the table block;
// it holds, for every seven-digit key, the answer that the lookup's scan by characters and
// its text operations give, as an id into a small array of the table's distinct answers.
namespace movaro {

// Bytes in a search key, as the public header states it.
inline constexpr std::size_t kKeyLength = MOVARO_KEY_LENGTH;

// Bytes in a record window: the lookup cuts the answer out of the 51 table bytes that
// begin where the key was found.
inline constexpr std::size_t kWindowLength = 51;

struct KeyIndex {
  // A group is the keys that share their first four digits.
  static constexpr std::size_t kGroupCount = 10000;
  static constexpr std::size_t kGroupSize = 1000;
  // Bytes that each answer of `answers` takes: more than any answer of a record window.
  static constexpr std::size_t kAnswerStride = 96;
  // The most distinct answers that the ids can tell apart.
  static constexpr std::size_t kMaxAnswers = 0x10000;

  // Bytes of the file that the index was made from, the table bytes of the embedded block.
  std::uint32_t file_length;
  // Bytes of the text that the index was made from: the table bytes before the first NUL.
  std::uint32_t table_length;
  // Whether no byte below 0x40 of that text is the second byte of a character, so that the
  // nearest such byte tells where characters begin.
  bool low_bytes_start_characters;
  // Whether `groups`, `answer_ids` and `answers` answer every seven-digit key; false when
  // the text gives more distinct answers than kMaxAnswers.
  bool holds_answers;
  // kGroupCount entries, by first four digits: the group's slot in `answer_ids`. Slot 0
  // belongs to every group that holds no key, and all its ids are 0.
  const std::uint16_t* groups;
  // kGroupSize entries per slot, by last three digits: the id of the key's answer. Id 0 is
  // the answer for a key that occurs nowhere.
  const std::uint16_t* answer_ids;
  // kAnswerStride bytes per id: the answer's bytes, then zero bytes.
  const char (*answers)[kAnswerStride];
  // Per id: the answer's length in bytes.
  const std::uint8_t* answer_lengths;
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

// The index's layout splits a key into four digits of group and three within it.
static_assert(kKeyLength == 4 + 3 && KeyIndex::kGroupCount == 10000 && KeyIndex::kGroupSize == 1000,
              "the key index's groups must match the key length of movaro.h");

// Returns the id of the answer for the kKeyLength ASCII digits at `digits`. Needs
// holds_answers.
// Inline because it is most of a lookup: the digits' values in two short sums, two loads.
inline std::uint16_t AnswerIdInKeyIndex(const KeyIndex& index, const char* digits) {
  const auto digit = [digits](int at) { return static_cast<std::uint32_t>(digits[at] - '0'); };
  const std::uint32_t group = digit(0) * 1000 + digit(1) * 100 + digit(2) * 10 + digit(3);
  const std::uint32_t key = digit(4) * 100 + digit(5) * 10 + digit(6);
  return index.answer_ids[index.groups[group] * KeyIndex::kGroupSize + key];
}

}  // namespace movaro

#endif  // MOVARO_LOOKUP_KEY_INDEX_H_
