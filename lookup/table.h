#ifndef MOVARO_LOOKUP_TABLE_H_
#define MOVARO_LOOKUP_TABLE_H_

#include <cstddef>
#include <cstdint>

// The prefix table: the block stored in the library's image and the table text built
// from it at attach.
namespace movaro {

struct KeyIndex;

// Offsets inside a table block; its integers are little-endian. The block opens with a
// signed 32-bit count of dimensions (1), which nothing reads.
struct TableBlock {
  static constexpr std::size_t kByteCountOffset = 4;  // unsigned 32-bit
  static constexpr std::size_t kBytesOffset = 8;      // the table bytes, no NUL
};

// Returns the table block that the build stored in the library's image.
const unsigned char* EmbeddedTableBlock();

// Builds the table text from the embedded table block.
void BuildTableText();

// Builds the table text from `block`, a table block laid out as TableBlock says: copies
// the table bytes up to the byte count or the first NUL and puts the copy in the slot,
// releasing the text the slot held. A block that yields no bytes leaves the slot null.
void BuildTableTextFrom(const unsigned char* block);

namespace internal {

// The slot of the table text, with what the lookup needs to know of the text held there.
// Only table.cc writes it; it is here so that the accessors below cost a lookup no call.
struct TableTextSlot {
  const char* text = nullptr;
  std::size_t length = 0;
  const KeyIndex* index = nullptr;
};
extern TableTextSlot table_text_slot;

}  // namespace internal

// Returns the table text, or null when the slot is empty.
inline const char* TableText() { return internal::table_text_slot.text; }

// Returns the length of the table text in bytes; 0 when the slot is empty.
inline std::size_t TableTextLength() { return internal::table_text_slot.length; }

// Returns the key index made from the table text, or null when the text was built from
// any block but the embedded one, from which the build made the index.
inline const KeyIndex* TableTextIndex() { return internal::table_text_slot.index; }

// Releases the table text and leaves the slot null.
void ReleaseTableText();

}  // namespace movaro

#endif  // MOVARO_LOOKUP_TABLE_H_
