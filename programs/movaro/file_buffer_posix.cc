#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "programs/movaro/file_buffer.h"

namespace movaro::cli {

FileBuffer::FileBuffer(int fd) : fd_(fd) {}

std::size_t FileBuffer::ReadSome(char* to, std::size_t size) {
  for (;;) {
    const ssize_t count = read(fd_, to, size);
    if (count >= 0) return static_cast<std::size_t>(count);
    if (errno != EINTR) {
      error_ = errno;
      throw std::ios_base::failure("read failed");
    }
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
      error_ = result < 0 ? errno : EIO;
      break;
    }
  }
  return written;
}

}  // namespace movaro::cli
