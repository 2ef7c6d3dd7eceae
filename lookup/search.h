#ifndef MOVARO_LOOKUP_SEARCH_H_
#define MOVARO_LOOKUP_SEARCH_H_

#include <cstddef>

#include "lookup/key_index.h"

// Finding a search key in a table text without stepping over it byte by byte. Every
// search here gives the same position as the scan by characters: the first occurrence of
// the key's seven bytes that begins on a character boundary counted from the text's first
// byte. Positions are 0-based; -1 means that there is none.
namespace movaro {

// Returns the position of `key` (kKeyLength bytes, none of them NUL) in `text`, a
// NUL-terminated text of `length` bytes. `index` is the key index made from exactly this
// text, or null: keys are then first tested against its boundary pairs and found by
// FindInValidText where the index vouches for the text's encoding; everything else is found
// by the scan by characters itself.
long FindKey(const char* text, std::size_t length, const char* key, const KeyIndex* index);

// Returns the position of `key` in a text in which no byte below 0x40 is the second byte of
// a character, as in valid GBK: candidates where the key's bytes occur are tested for a
// character boundary from the nearest preceding byte below 0x40.
long FindInValidText(const char* text, std::size_t length, const char* key);

}  // namespace movaro

#endif  // MOVARO_LOOKUP_SEARCH_H_
