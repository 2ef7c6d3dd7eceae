#include "programs/movaro/terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "programs/movaro/testing/temporary_files.h"

namespace movaro::tool {
namespace {

TEST(InterruptCleanupTest, ErasesTheLineThenDiesOfTheSignal) {
  for (const int signal_number : {SIGINT, SIGTERM}) {
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipe_ends[0]);
      InterruptCleanup cleanup(pipe_ends[1]);
      cleanup.SetErase("\r    \r");
      raise(signal_number);
      _exit(0);  // not reached: the signal ends the child
    }
    // The parent must drop its own write end, or read would never report end of file after the
    // child dies.
    close(pipe_ends[1]);
    std::string written;
    char bytes[64];
    for (ssize_t count; (count = read(pipe_ends[0], bytes, sizeof bytes)) > 0;) {
      written.append(bytes, static_cast<std::size_t>(count));
    }
    close(pipe_ends[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(written, "\r    \r") << signal_number;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << status;
  }
}

// A file descriptor that closes itself.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

// Returns a temporary file of size bytes, already unlinked.
int TemporaryFile(off_t size) {
  // mkstemp writes the chosen name over the X's, and unlink needs that name, so the string must be
  // writable and kept.
  std::string name = testing::TemporaryTemplate("movaro_progress");
  const int fd = mkstemp(name.data());
  unlink(name.c_str());
  // ftruncate sets the size without moving the position, so all the bytes still count as left to
  // read.
  if (fd >= 0 && ftruncate(fd, size) != 0) ADD_FAILURE() << "ftruncate failed";
  return fd;
}

TEST(ProgressTotalTest, WantsABigRegularFileAndATerminalForErrorsOnly) {
  const Descriptor terminal(posix_openpt(O_RDWR | O_NOCTTY));
  if (terminal.get() < 0 || grantpt(terminal.get()) != 0 || unlockpt(terminal.get()) != 0) {
    GTEST_SKIP() << "no pseudo-terminal here";
  }
  const Descriptor tty(open(ptsname(terminal.get()), O_RDWR | O_NOCTTY));
  const Descriptor null(open("/dev/null", O_RDWR));
  const Descriptor big(TemporaryFile(kProgressThreshold + 10));
  // Exactly the threshold, 1048576 bytes, is still too small, since the comparison is strict.
  const Descriptor small(TemporaryFile(kProgressThreshold));
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  const Descriptor pipe_in(pipe_ends[0]);
  const Descriptor pipe_out(pipe_ends[1]);
  ASSERT_GE(tty.get(), 0);

  EXPECT_EQ(ProgressTotal(big.get(), null.get(), tty.get()), kProgressThreshold + 10);
  EXPECT_EQ(ProgressTotal(big.get(), tty.get(), tty.get()), 0u);  // the bar would cut the output
  EXPECT_EQ(ProgressTotal(big.get(), null.get(), null.get()), 0u);
  EXPECT_EQ(ProgressTotal(small.get(), null.get(), tty.get()), 0u);
  EXPECT_EQ(ProgressTotal(pipe_in.get(), null.get(), tty.get()), 0u);
  // Only what is left to read counts.
  ASSERT_EQ(lseek(big.get(), 10, SEEK_SET), 10);
  // At 10 of 1048586 bytes, 1048576 are left and no bar is wanted; at 9, one byte more is left and
  // it is.
  EXPECT_EQ(ProgressTotal(big.get(), null.get(), tty.get()), 0u);
  ASSERT_EQ(lseek(big.get(), 9, SEEK_SET), 9);
  EXPECT_EQ(ProgressTotal(big.get(), null.get(), tty.get()), kProgressThreshold + 1);
}

}  // namespace
}  // namespace movaro::tool
