// What WriteFileBytes refuses and leaves behind where the output or its temporary name is
// not a plain new file: devices, directories, pipes and links, and a write that fails.

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/record/table_file_io.h"

namespace movaro::record {
namespace {

namespace fs = std::filesystem;

// A directory of its own for one test, removed with everything in it afterwards.
class ReplacementFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / (std::string("movaro_replacement_file_") + test->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Returns the names in the directory.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
};

TEST_F(ReplacementFileTest, RefusesAnOutputThatIsNoRegularFile) {
  ASSERT_TRUE(WriteFileBytes(dir_ / "target.txt", "target\n"));
  fs::create_directory(dir_ / "directory");
  fs::create_symlink(dir_ / "target.txt", dir_ / "link.txt");
  ASSERT_EQ(mkfifo((dir_ / "pipe").c_str(), 0600), 0);
  const std::vector<std::string> before = Names();
  for (const fs::path& output :
       {fs::path("/dev/null"), dir_ / "directory", dir_ / "link.txt", dir_ / "pipe"}) {
    std::string error;
    EXPECT_FALSE(WriteFileBytes(output, "x", error)) << output;
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  }
  // Nothing was replaced or written through, and no temporary file is left.
  EXPECT_EQ(Names(), before);
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.txt"));
  EXPECT_EQ(ReadFileBytes(dir_ / "target.txt"), "target\n");
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// Links waiting at the temporary names are left alone: the file is made under another name.
TEST_F(ReplacementFileTest, WritesThroughNoLinkAtATemporaryName) {
  ASSERT_TRUE(WriteFileBytes(dir_ / "victim.txt", "victim\n"));
  const std::string stem = (dir_ / "out.txt").string() + ".tmp." + std::to_string(getpid()) + ".";
  for (int i = 0; i < 3; ++i) fs::create_symlink(dir_ / "victim.txt", stem + std::to_string(i));
  ASSERT_TRUE(WriteFileBytes(dir_ / "out.txt", "out\n"));
  EXPECT_EQ(ReadFileBytes(dir_ / "out.txt"), "out\n");
  EXPECT_EQ(ReadFileBytes(dir_ / "victim.txt"), "victim\n");
  EXPECT_EQ(Names().size(), 5u);
}

// A write that fails (past the file size limit) leaves the old output whole and no
// temporary file.
TEST_F(ReplacementFileTest, AFailedWriteLeavesTheOldOutputAndNoTemporary) {
  ASSERT_TRUE(WriteFileBytes(dir_ / "out.txt", "old\n"));
  rlimit limit;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  const rlimit saved = limit;
  limit.rlim_cur = 4096;
  const auto previous = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  std::string error;
  const bool written = WriteFileBytes(dir_ / "out.txt", std::string(1 << 16, 'x'), error);
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);
  EXPECT_FALSE(written);
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  EXPECT_EQ(ReadFileBytes(dir_ / "out.txt"), "old\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"out.txt"});
}

}  // namespace
}  // namespace movaro::record
