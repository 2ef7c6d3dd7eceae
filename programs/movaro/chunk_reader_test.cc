#include "programs/movaro/chunk_reader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "programs/movaro/testing/chunk_lines.h"
#include "programs/movaro/testing/test_streams.h"

namespace movaro::tool {
namespace {

// Reads `in` in chunks.
testing::Reading Read(std::istream& in, std::size_t read_size, text::Charset charset) {
  ChunkReader reader(in, charset, read_size);
  testing::Reading reading;
  Chunk chunk;
  while (reader.Next(chunk) == ChunkSource::Step::kChunk) reading.Add(chunk);
  return reading;
}

// Returns the lines of `input`, read `read_size` bytes at a time; checks that the reader
// took all of it and that every chunk of lines but the last ends with a line end that no
// later byte can change.
std::vector<std::string> Lines(const std::string& input, std::size_t read_size,
                               text::Charset charset = text::Charset::kUtf8) {
  std::istringstream in(input);
  const testing::Reading reading = Read(in, read_size, charset);
  reading.ExpectWholeLines();
  return reading.lines;
}

// Read sizes that put the ends of reads everywhere: inside lines, between CR and LF, on line
// ends; the small ones make long lines of short ones.
class ChunkReaderTest : public ::testing::TestWithParam<std::size_t> {};

INSTANTIATE_TEST_SUITE_P(ReadSizes, ChunkReaderTest, ::testing::Values(1, 2, 3, 5, 8, 1 << 16));

TEST_P(ChunkReaderTest, SplitsAtLfCrLfAndCrAndKeepsEmptyLines) {
  for (const testing::LineCase& c : testing::LineCases()) {
    EXPECT_EQ(Lines(c.input, GetParam()), c.lines) << ::testing::PrintToString(c.input);
  }
}

TEST_P(ChunkReaderTest, CutsALongLineBetweenCharacters) {
  // 北京 in UTF-8 and in GBK, with a byte that begins no character between them.
  const std::string utf8 = "\xE5\x8C\x97\xE4\xBA\xAC\xFF";
  const std::string gbk = "\xB1\xB1\xBE\xA9\xFF";
  for (const auto& [unit, charset] :
       {std::pair{utf8, text::Charset::kUtf8}, std::pair{gbk, text::Charset::kGbk}}) {
    std::string line;
    for (int i = 0; i < 50; ++i) line += unit;
    std::istringstream in(line + "\n1\n");
    const testing::Reading reading = Read(in, GetParam(), charset);
    ASSERT_EQ(reading.lines, (std::vector<std::string>{line, "1"}));
    // Each piece converts as its bytes do within the whole line: it holds whole characters.
    const text::Converter valid(charset, charset, text::Replacement::kReplacementCharacter);
    std::string whole;
    valid.Append(line, whole);
    std::string pieces;
    for (const testing::Reading::Piece& chunk : reading.chunks) {
      if (chunk.kind != Chunk::Kind::kLines) valid.Append(chunk.text, pieces);
    }
    if (GetParam() < line.size()) {
      EXPECT_EQ(pieces, whole);
    }
  }
}

TEST(ChunkReaderBoundTest, HoldsNoMoreThanTwoReadsOfALongLine) {
  testing::RepeatedInput input('1', 1 << 20, "\n1393939\n");
  std::istream in(&input);
  ChunkReader reader(in, text::Charset::kUtf8, 4096);
  Chunk chunk;
  std::uint64_t long_bytes = 0;
  std::string lines;
  while (reader.Next(chunk) == ChunkSource::Step::kChunk) {
    EXPECT_LE(chunk.text.size(), 2u * 4096);
    if (chunk.kind != Chunk::Kind::kLines) long_bytes += chunk.text.size();
    if (chunk.kind == Chunk::Kind::kLines) lines += chunk.text;
  }
  EXPECT_EQ(long_bytes, 1u << 20);
  EXPECT_EQ(lines, "1393939\n");
  EXPECT_EQ(reader.consumed(), (1u << 20) + 9);
}

TEST(ChunkReaderReadErrorTest, StopsWithTheStreamBad) {
  testing::ScriptedInput input({"1393939\n13000", "00\n1899"}, /*fail_at_end=*/true);
  std::istream in(&input);
  // The unfinished "1899" is not a line: the input broke off.
  EXPECT_EQ(Read(in, 1 << 16, text::Charset::kUtf8).lines,
            (std::vector<std::string>{"1393939", "1300000"}));
  EXPECT_TRUE(in.bad());
}

}  // namespace
}  // namespace movaro::tool
