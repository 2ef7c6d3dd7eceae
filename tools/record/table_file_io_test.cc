#include "tools/record/table_file_io.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace movaro::record {
namespace {

// A directory of its own for one test, removed with everything in it afterwards.
class TableFileIoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           (std::string("movaro_table_file_io_") + test->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path dir_;
};

TEST_F(TableFileIoTest, ReadsBackEveryByteThatWasWritten) {
  // GBK 北京市, a NUL, a lone CR, CR LF and a last line without a line end.
  using namespace std::string_literals;
  const std::string bytes = "1300000,010,\xB1\xB1\xBE\xA9\xCA\xD0\0\r,x\r\ny"s;
  const std::filesystem::path path = dir_ / "table.txt";
  ASSERT_TRUE(WriteFileBytes(path, bytes));
  EXPECT_EQ(ReadFileBytes(path), bytes);
  ASSERT_TRUE(WriteFileBytes(dir_ / "empty.txt", ""));
  EXPECT_EQ(ReadFileBytes(dir_ / "empty.txt"), "");
}

TEST_F(TableFileIoTest, AWriteReplacesTheFileAndLeavesNoTemporaryBehind) {
  const std::filesystem::path path = dir_ / "index.cc";
  ASSERT_TRUE(WriteFileBytes(path, "a longer first version\n"));
  ASSERT_TRUE(WriteFileBytes(path, "second\n"));
  EXPECT_EQ(ReadFileBytes(path), "second\n");
  EXPECT_EQ(
      std::vector<std::filesystem::directory_entry>(std::filesystem::directory_iterator(dir_), {})
          .size(),
      1u);
}

TEST_F(TableFileIoTest, WhatIsNoRegularFileIsNotRead) {
  EXPECT_EQ(ReadFileBytes(dir_ / "missing.txt"), std::nullopt);
  EXPECT_EQ(ReadFileBytes(dir_), std::nullopt);
  // A write into a directory that does not exist fails and creates nothing.
  EXPECT_FALSE(WriteFileBytes(dir_ / "missing" / "table.txt", "x"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "missing"));
}

TEST(SplitLinesTest, CutsAtEachLfAndDropsOneCrBeforeIt) {
  struct Case {
    std::string_view bytes;
    std::vector<std::string_view> lines;
  };
  for (const Case& c : {
           Case{"", {}},
           Case{"a", {"a"}},
           Case{"a\n", {"a"}},
           Case{"a\r\nb\r\n", {"a", "b"}},
           Case{"a\n\nb", {"a", "", "b"}},
           // only the CR right before the LF belongs to the line end
           Case{"a\r\r\nb\rc", {"a\r", "b\rc"}},
           Case{"\r\n", {""}},
       }) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
    const std::vector<FileLine> lines = SplitLines(c.bytes);
    ASSERT_EQ(lines.size(), c.lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].number, i + 1);
      EXPECT_EQ(lines[i].bytes, c.lines[i]);
    }
  }
}

}  // namespace
}  // namespace movaro::record
