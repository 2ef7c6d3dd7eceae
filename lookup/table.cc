#include "lookup/table.h"

#include <cstring>

#include "lookup/allocator.h"
#include "lookup/key_index.h"

extern "C" const unsigned char movaro_table_block[];

namespace movaro {
namespace {

const char* table_text = nullptr;
std::size_t table_text_length = 0;
const KeyIndex* table_text_index = nullptr;

std::uint32_t ReadLittleEndian32(const unsigned char* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

}  // namespace

const unsigned char* EmbeddedTableBlock() { return movaro_table_block; }

void BuildTableText() { BuildTableTextFrom(EmbeddedTableBlock()); }

void BuildTableTextFrom(const unsigned char* block) {
  const std::uint32_t byte_count = ReadLittleEndian32(block + TableBlock::kByteCountOffset);
  char* built = nullptr;
  std::size_t length = 0;
  if (byte_count > 0) {
    const unsigned char* bytes = block + TableBlock::kBytesOffset;
    const void* nul = std::memchr(bytes, 0, byte_count);
    length = nul != nullptr ? static_cast<const unsigned char*>(nul) - bytes : byte_count;
    if (length > 0) {
      built = AllocateText(length + 1);
      std::memcpy(built, bytes, length);
    }
  }
  ReleaseTableText();
  table_text = built;
  table_text_length = length;
  // The index tells only about the text it was made from: the embedded block's bytes up
  // to their first NUL, as the build read them from the same file.
  const KeyIndex& index = EmbeddedKeyIndex();
  table_text_index =
      block == EmbeddedTableBlock() && built != nullptr && length == index.table_length ? &index
                                                                                        : nullptr;
}

const char* TableText() { return table_text; }

std::size_t TableTextLength() { return table_text_length; }

const KeyIndex* TableTextIndex() { return table_text_index; }

void ReleaseTableText() {
  ReleaseText(table_text);
  table_text = nullptr;
  table_text_length = 0;
  table_text_index = nullptr;
}

}  // namespace movaro
