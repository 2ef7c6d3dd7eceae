#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tools/record/replacement_file.h"

namespace movaro::record {
namespace {

// Temporary names tried before giving up: others may be left by runs that were killed.
constexpr int kNamesTried = 100;

std::string SystemError(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

}  // namespace

ReplacementFile::ReplacementFile(const std::filesystem::path& output) : output_(output) {
  error_ = CheckOutput();
  if (!error_.empty()) return;
  const std::string stem = output.string() + ".tmp." + std::to_string(getpid()) + ".";
  for (int attempt = 0; attempt < kNamesTried; ++attempt) {
    temporary_ = stem + std::to_string(attempt);
    const int fd =
        open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      handle_ = fd;
      created_ = true;
      return;
    }
    if (errno != EEXIST) break;
  }
  error_ = SystemError(("cannot create " + temporary_.string()).c_str());
}

ReplacementFile::~ReplacementFile() {
  Close();
  if (created_) unlink(temporary_.c_str());
}

std::string ReplacementFile::CheckOutput() const {
  struct stat status;
  if (lstat(output_.c_str(), &status) != 0) {
    return errno == ENOENT ? "" : SystemError("cannot examine the output");
  }
  if (S_ISREG(status.st_mode)) return "";
  if (S_ISLNK(status.st_mode)) return "the output is a symbolic link, not a regular file";
  if (S_ISDIR(status.st_mode)) return "the output is a directory, not a regular file";
  return "the output is a device, a pipe or a socket, not a regular file";
}

bool ReplacementFile::Write(std::string_view bytes) {
  while (ok() && !bytes.empty()) {
    const ssize_t written = write(static_cast<int>(handle_), bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno != EINTR) {
      error_ = SystemError("cannot write");
    }
  }
  return ok();
}

std::string ReplacementFile::Close() {
  if (handle_ < 0) return "";
  const int fd = static_cast<int>(handle_);
  handle_ = -1;
  return close(fd) == 0 ? "" : SystemError("cannot write");
}

bool ReplacementFile::Commit() {
  if (!ok()) return false;
  error_ = Close();
  // The output may have changed since the file was made: never rename over a device.
  if (ok()) error_ = CheckOutput();
  if (ok() && rename(temporary_.c_str(), output_.c_str()) != 0) {
    error_ = SystemError("cannot rename the temporary file");
  }
  if (ok()) created_ = false;
  return ok();
}

}  // namespace movaro::record
