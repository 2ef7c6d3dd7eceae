#include "lookup/table.h"

#include <cstring>

#include "lookup/allocator.h"

extern "C" const unsigned char movaro_table_block[];

namespace movaro {
namespace {

const char* table_text = nullptr;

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
  if (byte_count > 0) {
    const unsigned char* bytes = block + TableBlock::kBytesOffset;
    const void* nul = std::memchr(bytes, 0, byte_count);
    const std::size_t length =
        nul != nullptr ? static_cast<const unsigned char*>(nul) - bytes : byte_count;
    if (length > 0) {
      built = AllocateText(length + 1);
      std::memcpy(built, bytes, length);
    }
  }
  ReleaseTableText();
  table_text = built;
}

const char* TableText() { return table_text; }

void ReleaseTableText() {
  ReleaseText(table_text);
  table_text = nullptr;
}

}  // namespace movaro
