#include "lookup/table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lookup/library_text.h"
#include "lookup/testing/library_environment.h"
#include "lookup/testing/table_file.h"
#include "lookup/testing/test_bytes.h"

namespace movaro {
namespace {

class TableTest : public testing::AttachedLibraryTest {
 protected:
  void TearDown() override { BuildTableText(); }
};

TEST_F(TableTest, TheTableTextIsTheShippedFileWithANul) {
  std::ifstream file(testing::EmbeddedTableFile(), std::ios::binary);
  ASSERT_TRUE(file);
  const std::string shipped((std::istreambuf_iterator<char>(file)), {});
  const unsigned char* block = EmbeddedTableBlock();
  std::int32_t dimensions;
  std::uint32_t byte_count;
  std::memcpy(&dimensions, block, 4);
  std::memcpy(&byte_count, block + TableBlock::kByteCountOffset, 4);
  EXPECT_EQ(dimensions, 1);
  EXPECT_EQ(byte_count, shipped.size());
  ASSERT_NE(TableText(), nullptr);
  EXPECT_EQ(Length(TableText()), shipped.size());
  EXPECT_EQ(std::memcmp(TableText(), shipped.data(), shipped.size()), 0);
  EXPECT_EQ(std::string(TableText()).substr(shipped.size() - 2), "\r\n");
}

TEST_F(TableTest, BlocksThatYieldNoBytesLeaveTheSlotNull) {
  // No bytes at all, a NUL as the first byte, and bytes present under a count of 0.
  for (const auto& block :
       {testing::TableBlockOf("", 0), testing::TableBlockOf(std::string("\0abc", 4), 4),
        testing::TableBlockOf("abc", 0)}) {
    BuildTableTextFrom(block.data());
    EXPECT_EQ(TableText(), nullptr);
  }
}

TEST_F(TableTest, TheTableTextEndsAtTheByteCountOrTheFirstNul) {
  // In turn: the count covers all 13 bytes; a NUL at offset 5 ends the text before the count of
  // 14; the count of 13 cuts off "rest".
  struct Case {
    std::string bytes;
    std::uint32_t count;
    std::string text;
  } cases[] = {
      {"1300000,010\r\n", 13, "1300000,010\r\n"},
      {std::string("13000\0"
                   "00,010\r\n",
                   14),
       14, "13000"},
      {"1300000,010\r\nrest", 13, "1300000,010\r\n"},
  };
  for (const Case& c : cases) {
    const auto block = testing::TableBlockOf(c.bytes, c.count);
    BuildTableTextFrom(block.data());
    ASSERT_NE(TableText(), nullptr);
    EXPECT_EQ(std::string(TableText()), c.text);
  }
}

}  // namespace
}  // namespace movaro
