// The key of a number: what the library is asked for it, as the movaro tool makes it, cut to
// the bytes that the library reads.
#ifndef MOVARO_PYTHON_NATIVE_KEY_MAKER_H_
#define MOVARO_PYTHON_NATIVE_KEY_MAKER_H_

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "movaro.h"
#include "text/encoding.h"

namespace movaro::python {

// The first bytes of a key, at most MOVARO_KEY_LENGTH of them, in one word: byte i in bits 8i
// to 8i + 7 and their count in the top byte, so that two keys are equal exactly when their
// words are, and no key's word has a top byte above MOVARO_KEY_LENGTH.
using PackedKey = std::uint64_t;

// Returns the first MOVARO_KEY_LENGTH bytes of `key` (all of them when it is shorter), packed.
// Inline, since a batch packs each of its rows: a key of a word or more is one load where the
// word's bytes lie as the packing has them.
inline PackedKey PackKey(std::string_view key) {
  constexpr PackedKey kBytes = (PackedKey{1} << (8 * MOVARO_KEY_LENGTH)) - 1;
  if (std::endian::native == std::endian::little && key.size() >= sizeof(PackedKey)) {
    PackedKey word;
    std::memcpy(&word, key.data(), sizeof word);
    return (word & kBytes) | PackedKey{MOVARO_KEY_LENGTH} << 56;
  }
  const std::size_t size = std::min<std::size_t>(key.size(), MOVARO_KEY_LENGTH);
  PackedKey packed = static_cast<PackedKey>(size) << 56;
  for (std::size_t i = 0; i < size; ++i) {
    packed |= static_cast<PackedKey>(static_cast<unsigned char>(key[i])) << (8 * i);
  }
  return packed;
}

// Returns how many bytes `key` holds.
inline std::size_t KeySize(PackedKey key) { return static_cast<std::size_t>(key >> 56); }

// The bytes of a key and a NUL after them, as the library reads a number.
struct KeyText {
  char bytes[MOVARO_KEY_LENGTH + 1];
};

// Returns the bytes of `key`, NUL-terminated.
KeyText UnpackKey(PackedKey key);

// Makes keys of numbers as written. Not for concurrent use: give each thread its own.
class KeyMaker {
 public:
  KeyMaker();

  // Returns the key of `number` (UTF-8): the bare number when `number` normalises to one,
  // else `number` in GBK; nothing when it cannot be looked up (it holds a NUL, is not valid
  // UTF-8 or holds a character that GBK lacks).
  std::optional<PackedKey> Make(std::string_view number);

 private:
  text::Converter to_gbk_;
  std::string key_;
};

}  // namespace movaro::python

#endif  // MOVARO_PYTHON_NATIVE_KEY_MAKER_H_
