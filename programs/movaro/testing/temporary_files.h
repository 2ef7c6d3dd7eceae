// Temporary files and descriptors for the tool's tests.
#ifndef MOVARO_PROGRAMS_MOVARO_TESTING_TEMPORARY_FILES_H_
#define MOVARO_PROGRAMS_MOVARO_TESTING_TEMPORARY_FILES_H_

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <istream>
#include <string>

#include "programs/movaro/file_buffer.h"

namespace movaro::tool::testing {

// Returns a template for mkstemp or mkdtemp: `stem` and six X's in $TMPDIR, else in /tmp.
inline std::string TemporaryTemplate(const char* stem) {
  const char* directory = std::getenv("TMPDIR");
  std::string path = directory != nullptr && *directory != '\0' ? directory : "/tmp";
  return path + "/" + stem + "_XXXXXX";
}

// A regular file holding `contents`, its descriptor at `offset`; removed afterwards.
class InputFile {
 public:
  explicit InputFile(const std::string& contents, off_t offset = 0) {
    std::string path = TemporaryTemplate("movaro_input");
    fd_ = mkstemp(path.data());
    EXPECT_GE(fd_, 0);
    unlink(path.c_str());
    EXPECT_EQ(write(fd_, contents.data(), contents.size()), static_cast<ssize_t>(contents.size()));
    lseek(fd_, offset, SEEK_SET);
  }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile() { close(fd_); }

  int fd() const { return fd_; }

 private:
  int fd_;
};

// Standard input as the tool reads it from a descriptor.
struct StandardInput {
  explicit StandardInput(int fd) : buffer(fd), in(&buffer) {}

  FileBuffer buffer;
  std::istream in;
};

}  // namespace movaro::tool::testing

#endif  // MOVARO_PROGRAMS_MOVARO_TESTING_TEMPORARY_FILES_H_
