#include "programs/movaro/line_reader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "programs/movaro/testing/test_streams.h"

namespace movaro::cli {
namespace {

// Returns the lines of input, with "<too long>" standing for a line that was too long, read with
// the given bound and chunk size; checks that consumed() ends at the input's size.
std::vector<std::string> ReadLines(const std::string& input, std::size_t max_length,
                                   std::size_t chunk_size) {
  std::istringstream in(input);
  LineReader reader(in, max_length, chunk_size);
  std::vector<std::string> lines;
  Line line;
  while (reader.Next(line)) {
    lines.push_back(line.too_long ? "<too long>" : std::string(line.text));
    EXPECT_TRUE(!line.too_long || line.text.empty());
  }
  EXPECT_EQ(reader.consumed(), input.size());
  return lines;
}

// Chunk sizes that put chunk ends everywhere: inside lines, between CR and LF, on line ends.
class LineReaderTest : public ::testing::TestWithParam<std::size_t> {};

INSTANTIATE_TEST_SUITE_P(ChunkSizes, LineReaderTest, ::testing::Values(1, 2, 3, 5, 8, 1 << 16));

TEST_P(LineReaderTest, SplitsAtLfCrLfAndCrAndKeepsEmptyLines) {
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
      {"\xEF\xBB\xBF\r\n1", {"", "1"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadLines(c.input, 16, GetParam()), c.lines) << ::testing::PrintToString(c.input);
  }
}

TEST_P(LineReaderTest, SkipsTheBytesOfTooLongLinesAndGoesOn) {
  const std::vector<std::string> expected = {"1234",       "<too long>", "1234", "<too long>",
                                             "<too long>", "",           "z"};
  const std::string input = "1234\n12345\n1234\r\n12345\r\n" + std::string(1000, '9') + "\n\nz";
  EXPECT_EQ(ReadLines(input, 4, GetParam()), expected);
  EXPECT_EQ(ReadLines("12345", 4, GetParam()), std::vector<std::string>{"<too long>"});
}

TEST(LineReaderReadErrorTest, StopsWithTheStreamBad) {
  testing::ScriptedInput input({"1393939\n13000", "00\n1899"}, /*fail_at_end=*/true);
  std::istream in(&input);
  LineReader reader(in, 16);
  Line line;
  ASSERT_TRUE(reader.Next(line));
  EXPECT_EQ(line.text, "1393939");
  ASSERT_TRUE(reader.Next(line));
  EXPECT_EQ(line.text, "1300000");
  // The unfinished "1899" is not a line: the input broke off.
  EXPECT_FALSE(reader.Next(line));
  EXPECT_TRUE(in.bad());
}

}  // namespace
}  // namespace movaro::cli
