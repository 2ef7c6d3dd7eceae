#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "programs/movaro/file_buffer.h"

namespace movaro::tool {

FileBuffer::FileBuffer(int fd) : fd_(fd) {}

std::size_t FileBuffer::ReadSome(char* to, std::size_t size) {
  for (;;) {
    const ssize_t count = read(fd_, to, size);
    if (count >= 0) return static_cast<std::size_t>(count);
    // A signal that interrupts the read is no failure: the loop asks again. error_ is set before
    // the throw, as a stream may turn the exception into its bad bit alone.
    if (errno != EINTR) {
      error_ = errno;
      throw std::ios_base::failure("read failed");
    }
  }
}

std::optional<std::uint64_t> FileBuffer::FileOffset() const {
  struct stat status;
  // While the buffer holds unread bytes, the descriptor is ahead of what the reader has taken, so
  // its position is not given.
  if (gptr() != egptr() || fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
    return std::nullopt;
  }
  const off_t offset = lseek(fd_, 0, SEEK_CUR);
  if (offset < 0) return std::nullopt;
  return static_cast<std::uint64_t>(offset);
}

std::uint64_t FileBuffer::FileSize() const {
  struct stat status;
  if (fstat(fd_, &status) != 0) throw ReadError(errno);
  return static_cast<std::uint64_t>(status.st_size);
}

std::size_t FileBuffer::ReadAt(std::uint64_t offset, char* to, std::size_t size) const {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t count = pread(fd_, to + done, size - done, static_cast<off_t>(offset + done));
    if (count == 0) break;
    if (count > 0) {
      done += static_cast<std::size_t>(count);
    } else if (errno != EINTR) {
      throw ReadError(errno);
    }
  }
  return done;
}

void FileBuffer::Seek(std::uint64_t offset) {
  if (lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) {
    throw ReadError(errno);
  }
}

std::streamsize FileBuffer::showmanyc() {
  // Linux tells for regular files, pipes, sockets and terminals alike.
  int pending = 0;
  if (ioctl(fd_, FIONREAD, &pending) == 0 && pending > 0) return pending;
  return 0;
}

std::streamsize FileBuffer::xsputn(const char* bytes, std::streamsize count) {
  std::streamsize written = 0;
  while (written < count) {
    const ssize_t result = write(fd_, bytes + written, static_cast<std::size_t>(count - written));
    if (result > 0) {
      written += result;
    } else if (result < 0 && errno == EINTR) {
      continue;
    } else {
      // A write that returns 0 sets no errno, so EIO stands in for it.
      error_ = result < 0 ? errno : EIO;
      break;
    }
  }
  return written;
}

}  // namespace movaro::tool
