#include "programs/movaro/file_chunker.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "programs/movaro/chunk_reader.h"
#include "programs/movaro/file_buffer.h"
#include "programs/movaro/testing/chunk_lines.h"
#include "programs/movaro/testing/temporary_files.h"

namespace movaro::tool {
namespace {

// Reads standard input from `file` as the tool does with workers: the chunker's chunks, each
// read with Fill, then, should the chunker hand over to the stream, the chunks that it reads
// from the descriptor. Sets `handed_over` to whether it did.
testing::Reading ReadAsWorkersDo(const testing::InputFile& file, std::size_t read_size,
                                 bool& handed_over) {
  testing::StandardInput input(file.fd());
  std::unique_ptr<FileChunker> chunker =
      FileChunker::For(input.in, &input.buffer, text::Charset::kUtf8, read_size);
  testing::Reading reading;
  // An empty file is read as a stream, which gives nothing.
  if (chunker == nullptr) {
    EXPECT_EQ(lseek(file.fd(), 0, SEEK_END), 0);
    return reading;
  }
  Chunk chunk;
  handed_over = false;
  for (;;) {
    const ChunkSource::Step step = chunker->Next(chunk);
    if (step == ChunkSource::Step::kEnd) break;
    // No chunk is in flight here: each was read before the next was asked for.
    if (step == ChunkSource::Step::kSettle) continue;
    if (chunk.unread > 0) {
      EXPECT_FALSE(handed_over) << "a chunk to read by offset after the stream";
      chunker->Fill(chunk);
      EXPECT_EQ(chunk.error, nullptr);
    } else {
      handed_over = true;
    }
    reading.Add(chunk);
  }
  return reading;
}

// Returns the lines that ChunkReader gives of `input`.
std::vector<std::string> StreamLines(const std::string& input, std::size_t read_size) {
  std::istringstream in(input);
  ChunkReader reader(in, text::Charset::kUtf8, read_size);
  testing::Reading reading;
  Chunk chunk;
  while (reader.Next(chunk) == ChunkSource::Step::kChunk) reading.Add(chunk);
  return reading.lines;
}

// Read sizes that put the cuts everywhere, and make long lines of short ones.
class FileChunkerTest : public ::testing::TestWithParam<std::size_t> {};

INSTANTIATE_TEST_SUITE_P(ReadSizes, FileChunkerTest, ::testing::Values(1, 2, 3, 5, 8, 1 << 16));

TEST_P(FileChunkerTest, GivesTheLinesOfChunkReaderAndLeavesTheDescriptorAtTheEnd) {
  for (const testing::LineCase& c : testing::LineCases()) {
    testing::InputFile file(c.input);
    bool handed_over;
    const testing::Reading reading = ReadAsWorkersDo(file, GetParam(), handed_over);
    EXPECT_EQ(reading.lines, c.lines) << ::testing::PrintToString(c.input);
    reading.ExpectWholeLines();
    EXPECT_EQ(lseek(file.fd(), 0, SEEK_CUR), static_cast<off_t>(c.input.size()));
  }
}

TEST(FileChunkerRandomTest, GivesTheLinesOfChunkReaderWhereverItCuts) {
  // Bytes that end lines, begin a byte order mark or a GBK character, and digits.
  const char kBytes[] = {'1', '3', '\r', '\n', '\xEF', '\xBB', '\xBF', '\xB1'};
  std::mt19937 random(7);
  bool handed_over_once = false;
  for (int round = 0; round < 2000; ++round) {
    std::string input(random() % 120, '\0');
    for (char& c : input) c = kBytes[random() % sizeof kBytes];
    const std::size_t read_size = 1 + random() % 16;
    testing::InputFile file(input);
    bool handed_over;
    const testing::Reading reading = ReadAsWorkersDo(file, read_size, handed_over);
    handed_over_once |= handed_over;
    ASSERT_EQ(reading.lines, StreamLines(input, read_size))
        << ::testing::PrintToString(input) << " in reads of " << read_size;
    reading.ExpectWholeLines();
  }
  EXPECT_TRUE(handed_over_once);
}

TEST(FileChunkerStartTest, BeginsWhereTheDescriptorIsAndDropsAByteOrderMarkThere) {
  struct Case {
    off_t offset;
    std::vector<std::string> lines;
  } const cases[] = {
      {0, {"12", std::string(kByteOrderMark) + "3", "4"}},
      {1, {"2", std::string(kByteOrderMark) + "3", "4"}},
      {3, {"3", "4"}},
      {4,
       {"\xBB\xBF"
        "3",
        "4"}},
      {6, {"3", "4"}},
  };
  // With blocks of 2 bytes, offset 0 takes both paths. The first cut looks from byte 1, finds the
  // LF at 2 and gives bytes 0 to 2. The next looks at bytes 4 and 5, finds no line end within a
  // block and hands over at 3, so the mark there stays text. From offset 3 the mark is at the
  // start and is skipped: the chunks are bytes 6 to 7, then 8. Offset 4 lies inside the mark,
  // whose last two bytes are then text.
  for (const Case& c : cases) {
    testing::InputFile file(
        "12\n\xEF\xBB\xBF"
        "3\n4",
        c.offset);
    bool handed_over;
    EXPECT_EQ(ReadAsWorkersDo(file, 2, handed_over).lines, c.lines) << c.offset;
  }
}

TEST(FileChunkerStartTest, OnlyForARegularFileNotYetReadFrom) {
  std::istringstream in_memory("1393939\n");
  EXPECT_EQ(FileChunker::For(in_memory, nullptr, text::Charset::kUtf8, 64), nullptr);

  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  {
    FileBuffer pipe_buffer(pipe_ends[0]);
    std::istream from_pipe(&pipe_buffer);
    EXPECT_EQ(FileChunker::For(from_pipe, &pipe_buffer, text::Charset::kUtf8, 64), nullptr);
  }
  close(pipe_ends[0]);
  close(pipe_ends[1]);

  testing::InputFile file("1393939\n1300000\n");
  testing::StandardInput input(file.fd());
  input.in.get();
  EXPECT_EQ(FileChunker::For(input.in, &input.buffer, text::Charset::kUtf8, 64), nullptr);

  // A file of /proc tells a size of 0 whatever it holds.
  const int proc_file = open("/proc/self/status", O_RDONLY);
  ASSERT_GE(proc_file, 0);
  {
    testing::StandardInput from_proc(proc_file);
    EXPECT_EQ(FileChunker::For(from_proc.in, &from_proc.buffer, text::Charset::kUtf8, 64), nullptr);
  }
  close(proc_file);
}

TEST(FileChunkerReadTest, AChunkOfAFileCutShortMeanwhileHoldsWhatIsLeft) {
  testing::InputFile file("1393939\n1300000\n1899999\n");
  testing::StandardInput input(file.fd());
  std::unique_ptr<FileChunker> chunker =
      FileChunker::For(input.in, &input.buffer, text::Charset::kUtf8, 1 << 16);
  ASSERT_NE(chunker, nullptr);
  Chunk chunk;
  ASSERT_EQ(chunker->Next(chunk), ChunkSource::Step::kChunk);
  ASSERT_EQ(ftruncate(file.fd(), 12), 0);
  chunker->Fill(chunk);
  EXPECT_EQ(chunk.error, nullptr);
  EXPECT_EQ(chunk.text, "1393939\n1300");
  EXPECT_EQ(chunker->Next(chunk), ChunkSource::Step::kSettle);
  EXPECT_EQ(chunker->Next(chunk), ChunkSource::Step::kEnd);
}

}  // namespace
}  // namespace movaro::tool
