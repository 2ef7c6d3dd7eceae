#include "lookup/search.h"

#include <emmintrin.h>

#include <cstdint>
#include <cstring>

#include "lookup/library_text.h"

namespace movaro {
namespace {

unsigned Byte(const char* text, std::size_t at) { return static_cast<unsigned char>(text[at]); }

// Returns whether the scan by characters from the first byte of valid GBK `text` reaches
// `at`. A byte below 0x40 is never the second byte of a character, so the scan passes
// through the nearest one before `at`, and only the bytes after it need stepping over.
bool OnCharacterBoundary(const char* text, std::size_t at) {
  if (Byte(text, at) < 0x40) return true;
  std::size_t from = at;
  while (from > 0 && Byte(text, from - 1) >= 0x40) --from;
  while (from < at) from += Byte(text, from) >= 0x80 ? 2 : 1;
  return from == at;
}

}  // namespace

long FindKey(const char* text, std::size_t length, const char* key, const KeyIndex* index) {
  if (index != nullptr && !MayOccurOnBoundary(*index, key)) return -1;
  if (index != nullptr && index->low_bytes_start_characters) {
    return FindInValidText(text, length, key);
  }
  char sought[kKeyLength + 1] = {};
  std::memcpy(sought, key, kKeyLength);
  const long position = Find(text, sought);
  return position > 0 ? position - 1 : -1;
}

long FindInValidText(const char* text, std::size_t length, const char* key) {
  if (length < kKeyLength) return -1;
  const std::size_t last = length - kKeyLength;  // the last start at which the key fits
  const auto found_at = [&](std::size_t at) {
    return std::memcmp(text + at, key, kKeyLength) == 0 && OnCharacterBoundary(text, at);
  };
  std::size_t at = 0;
  // Candidates are the starts where both the key's first and its last byte match, 32 at a
  // time; the loads stay inside the text because a candidate start is at most `last`.
  const __m128i first = _mm_set1_epi8(key[0]);
  const __m128i final = _mm_set1_epi8(key[kKeyLength - 1]);
  const auto candidates = [&](std::size_t from) {
    const auto* head = reinterpret_cast<const __m128i*>(text + from);
    const auto* tail = reinterpret_cast<const __m128i*>(text + from + kKeyLength - 1);
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(_mm_loadu_si128(head), first),
                                        _mm_cmpeq_epi8(_mm_loadu_si128(tail), final))));
  };
  for (; at + 32 <= last + 1; at += 32) {
    std::uint32_t mask = candidates(at) | candidates(at + 16) << 16;
    for (; mask != 0; mask &= mask - 1) {
      const std::size_t candidate = at + __builtin_ctz(mask);
      if (found_at(candidate)) return static_cast<long>(candidate);
    }
  }
  // The last starts, fewer than 32.
  while (at <= last) {
    const void* hit = std::memchr(text + at, key[0], last + 1 - at);
    if (hit == nullptr) return -1;
    at = static_cast<const char*>(hit) - text;
    if (found_at(at)) return static_cast<long>(at);
    ++at;
  }
  return -1;
}

}  // namespace movaro
