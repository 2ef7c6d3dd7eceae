#include "programs/movaro/chunk_reader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "programs/movaro/line_reader.h"

namespace movaro::cli {
namespace {

// Returns the lines of `input` as a LineReader gives them, "<too long>" for a line too long,
// read whole or, with `chunks`, one of them after the other.
std::vector<std::string> Lines(const std::vector<std::string>& chunks) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    std::istringstream in(chunks[i]);
    LineReader reader(in, 16, 1 << 16, i == 0);
    Line line;
    while (reader.Next(line))
      lines.push_back(line.too_long ? "<too long>" : std::string(line.text));
  }
  return lines;
}

// Block sizes that put the ends of reads everywhere: inside lines, between CR and LF, on line
// ends.
class ChunkReaderTest : public ::testing::TestWithParam<std::size_t> {};

INSTANTIATE_TEST_SUITE_P(BlockSizes, ChunkReaderTest, ::testing::Values(1, 2, 3, 7, 64, 1 << 16));

TEST_P(ChunkReaderTest, ChunksHoldWholeLinesThatSplitAsTheWholeInputDoes) {
  const std::string inputs[] = {
      "",
      "1393939",
      "1393939\n1300000\r\n\r\n1899999\r",
      "13\r93\r\r\n\n\r1",
      "\xEF\xBB\xBF"
      "1393939\r\n\xEF\xBB\xBF"
      "1300000\n",
      "\xEF\xBB\xBF"
      "1234567890123456\n",
      // Lines too long, at the bound and beyond it, ended by each line end and by none.
      "12345678901234567\n1234567890123456\r" + std::string(5000, '9') + "\r\n1\n" +
          std::string(100, '8'),
      // A CR alone after a line too long, which a read may end with (line-path fuzzer).
      std::string(40, '7') + "\r1393939\r" + std::string(30, '6') + "\r\n1\r",
  };
  for (const std::string& input : inputs) {
    std::istringstream whole(input);
    std::vector<std::string> expected;
    {
      LineReader reader(whole, 16);
      Line line;
      while (reader.Next(line)) {
        expected.push_back(line.too_long ? "<too long>" : std::string(line.text));
      }
    }
    std::istringstream in(input);
    ChunkReader reader(in, 16, GetParam());
    std::vector<std::string> chunks;
    std::string text;
    while (reader.Next(text)) {
      EXPECT_FALSE(text.empty());
      // Every chunk but the last ends with a line end that no later byte can change.
      chunks.push_back(text);
    }
    for (std::size_t i = 0; i + 1 < chunks.size(); ++i) {
      const char last = chunks[i].back();
      EXPECT_TRUE(last == '\n' || (last == '\r' && chunks[i + 1][0] != '\n'))
          << ::testing::PrintToString(chunks[i]);
    }
    EXPECT_EQ(Lines(chunks), expected) << ::testing::PrintToString(input);
    EXPECT_EQ(reader.consumed(), input.size()) << ::testing::PrintToString(input);
  }
}

TEST(ChunkReaderBoundTest, KeepsNoMoreOfALongLineThanItsBound) {
  std::istringstream in(std::string(1 << 20, '1') + "\n1393939\n");
  ChunkReader reader(in, 1024, 4096);
  std::string text;
  ASSERT_TRUE(reader.Next(text));
  EXPECT_LE(text.size(), 1024u + 4 + 4096);
  EXPECT_EQ(Lines({text}).front(), "<too long>");
}

}  // namespace
}  // namespace movaro::cli
