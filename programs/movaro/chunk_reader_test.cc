#include "programs/movaro/chunk_reader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "programs/movaro/testing/test_streams.h"

namespace movaro::cli {
namespace {

// The lines of an input as the chunks give them, and what the chunks were like.
struct Reading {
  struct Piece {
    Chunk::Kind kind;
    std::string text;
  };
  std::vector<std::string> lines;
  std::vector<Piece> chunks;
};

// Reads `in` in chunks and splits them into lines at LF, CR LF and CR, as the answerer does; a
// long line's pieces are joined.
Reading Read(std::istream& in, std::size_t block_size, text::Charset charset) {
  ChunkReader reader(in, charset, block_size);
  Reading reading;
  Chunk chunk;
  while (reader.Next(chunk)) {
    reading.chunks.push_back({chunk.kind, chunk.text});
    const std::string& text = chunk.text;
    switch (chunk.kind) {
      case Chunk::Kind::kLongLineStart:
        reading.lines.push_back(text);
        continue;
      case Chunk::Kind::kLongLinePart:
      case Chunk::Kind::kLongLineEnd:
        reading.lines.back() += text;
        continue;
      case Chunk::Kind::kLines:
        break;
    }
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
      reading.lines.push_back(text.substr(at, end - at));
      at = end + 1;
      if (end < text.size() && text[end] == '\r' && at < text.size() && text[at] == '\n') ++at;
    }
  }
  return reading;
}

// Returns the lines of `input`, read `block_size` bytes at a time; checks that the reader
// took all of it and that every chunk of lines but the last ends with a line end that no
// later byte can change.
std::vector<std::string> Lines(const std::string& input, std::size_t block_size,
                               text::Charset charset = text::Charset::kUtf8) {
  std::istringstream in(input);
  const Reading reading = Read(in, block_size, charset);
  for (std::size_t i = 0; i + 1 < reading.chunks.size(); ++i) {
    const Reading::Piece& chunk = reading.chunks[i];
    if (chunk.kind != Chunk::Kind::kLines) continue;
    EXPECT_FALSE(chunk.text.empty());
    const char last = chunk.text.back();
    EXPECT_TRUE(last == '\n' || (last == '\r' && !reading.chunks[i + 1].text.starts_with('\n')))
        << ::testing::PrintToString(chunk.text);
  }
  return reading.lines;
}

// Block sizes that put the ends of reads everywhere: inside lines, between CR and LF, on line
// ends; the small ones make long lines of short ones.
class ChunkReaderTest : public ::testing::TestWithParam<std::size_t> {};

INSTANTIATE_TEST_SUITE_P(BlockSizes, ChunkReaderTest, ::testing::Values(1, 2, 3, 5, 8, 1 << 16));

TEST_P(ChunkReaderTest, SplitsAtLfCrLfAndCrAndKeepsEmptyLines) {
  struct Case {
    std::string input;
    std::vector<std::string> lines;
  } const cases[] = {
      {"", {}},
      {"\n", {""}},
      {"1393939\r\n1300000\n\n\r\n1899999", {"1393939", "1300000", "", "", "1899999"}},
      {"1393939\r", {"1393939"}},
      // CR alone, as old Mac files and some exports end their lines; CR CR is an empty line,
      // LF CR two line ends.
      {"1393939\r1300000\r\r1899999", {"1393939", "1300000", "", "1899999"}},
      {"13\r93\n\r\r\n", {"13", "93", "", ""}},
      {"1\n\r2", {"1", "", "2"}},
      {std::string("13\0"
                   "93\n",
                   6),
       {std::string("13\0"
                    "93",
                    5)}},
      {"\xB1\xB1\xBE\xA9\r\n\xFF\n", {"\xB1\xB1\xBE\xA9", "\xFF"}},
      // A byte order mark only at the very start, where spreadsheets write it.
      {"\xEF\xBB\xBF"
       "1393939\r\n\xEF\xBB\xBF"
       "1300000\n",
       {"1393939",
        "\xEF\xBB\xBF"
        "1300000"}},
      {"\xEF\xBB\xBF", {}},
      {"\xEF\xBB", {"\xEF\xBB"}},
      {"\xEF\xBB\xBF\r\n1", {"", "1"}},
      // Lines longer than a block, ended by each line end and by none.
      {"12345678901234567\n1234\r" + std::string(5000, '9') + "\r\n1\n" + std::string(100, '8'),
       {"12345678901234567", "1234", std::string(5000, '9'), "1", std::string(100, '8')}},
      {"\xEF\xBB\xBF" + std::string(20, '7') + "\r\r\n", {std::string(20, '7'), ""}},
      // A CR alone after a line longer than a block, which a read may end with.
      {std::string(40, '7') + "\r1393939\r" + std::string(30, '6') + "\r\n1\r",
       {std::string(40, '7'), "1393939", std::string(30, '6'), "1"}},
  };
  for (const auto& c : cases) {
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
    const Reading reading = Read(in, GetParam(), charset);
    ASSERT_EQ(reading.lines, (std::vector<std::string>{line, "1"}));
    // Each piece converts as its bytes do within the whole line: it holds whole characters.
    const text::Converter valid(charset, charset, text::Replacement::kReplacementCharacter);
    std::string whole;
    valid.Append(line, whole);
    std::string pieces;
    for (const Reading::Piece& chunk : reading.chunks) {
      if (chunk.kind != Chunk::Kind::kLines) valid.Append(chunk.text, pieces);
    }
    if (GetParam() < line.size()) {
      EXPECT_EQ(pieces, whole);
    }
  }
}

TEST(ChunkReaderBoundTest, HoldsNoMoreThanTwoBlocksOfALongLine) {
  testing::RepeatedInput input('1', 1 << 20, "\n1393939\n");
  std::istream in(&input);
  ChunkReader reader(in, text::Charset::kUtf8, 4096);
  Chunk chunk;
  std::uint64_t long_bytes = 0;
  std::string lines;
  while (reader.Next(chunk)) {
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
}  // namespace movaro::cli
