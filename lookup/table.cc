#include "lookup/table.h"

#include <cstring>

#include "lookup/allocator.h"
#include "lookup/key_index.h"
#include "lookup/library_text.h"

extern "C" const unsigned char movaro_table_block[];

namespace movaro {

internal::TableTextSlot internal::table_text_slot;

namespace {

std::uint32_t ReadLittleEndian32(const unsigned char* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

}  // namespace

const unsigned char* EmbeddedTableBlock() { return movaro_table_block; }

void BuildTableText() { BuildTableTextFrom(EmbeddedTableBlock()); }

void BuildTableTextFrom(const unsigned char* block) {
  const std::uint32_t byte_count = ReadLittleEndian32(block + TableBlock::kByteCountOffset);
  const unsigned char* bytes = block + TableBlock::kBytesOffset;
  // The key index was made from the file that the embedded block holds, so it knows where
  // that block's first NUL is; any other block is scanned for it.
  const KeyIndex& index = EmbeddedKeyIndex();
  const bool indexed = block == EmbeddedTableBlock() && byte_count == index.file_length;
  std::size_t length = byte_count;
  if (indexed) {
    length = index.table_length;
  } else if (const void* nul = std::memchr(bytes, 0, byte_count); nul != nullptr) {
    length = static_cast<const unsigned char*>(nul) - bytes;
  }
  const char* built =
      length > 0 ? CopyText(reinterpret_cast<const char*>(bytes), length).Release() : nullptr;
  ReleaseTableText();
  internal::table_text_slot = {built, length, indexed && built != nullptr ? &index : nullptr};
}

void ReleaseTableText() {
  ReleaseText(internal::table_text_slot.text);
  internal::table_text_slot = {};
}

}  // namespace movaro
