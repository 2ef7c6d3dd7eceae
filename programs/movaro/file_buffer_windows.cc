#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string>

#include "programs/movaro/file_buffer.h"
#include "text/encoding.h"
#include "text/utf16_windows.h"

namespace movaro::tool {
namespace {

HANDLE Handle(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

// Characters that one read of a console asks for.
constexpr DWORD kConsoleReadSize = 4096;

// Reads what the user typed at the console `console`, as UTF-16, and appends it to `typed` in
// `charset`, up to a Ctrl-Z, which ends the input as it does for the C run time; returns
// false at that end, true otherwise. Returns false and sets `error` when the read fails.
bool ReadTyped(HANDLE console, text::Charset charset, std::string& typed, int& error) {
  std::wstring wide(kConsoleReadSize, L'\0');
  DWORD count = 0;
  if (!ReadConsoleW(console, wide.data(), kConsoleReadSize - 1, &count, nullptr)) {
    error = EIO;
    return false;
  }
  // A character beyond the basic plane comes in two halves; the second may be the next read's.
  if (count > 0 && IS_HIGH_SURROGATE(wide[count - 1])) {
    DWORD rest = 0;
    if (ReadConsoleW(console, wide.data() + count, 1, &rest, nullptr)) count += rest;
  }
  wide.resize(count);
  const std::size_t end = wide.find(L'\x1A');
  const std::string utf8 = text::Narrow(std::wstring_view(wide).substr(0, end));
  typed += charset == text::Charset::kUtf8 ? utf8 : text::ToGbk(utf8);
  return count > 0 && end == std::wstring::npos;
}

}  // namespace

FileBuffer::FileBuffer(int fd) : fd_(fd) {
  DWORD mode;
  // GetConsoleMode succeeds for console handles only, so its result is the test; the mode itself
  // is not used.
  console_ = GetConsoleMode(Handle(fd), &mode) != 0;
  // The C run time would turn LF into CR LF and stop reading at Ctrl-Z.
  if (!console_) _setmode(fd, _O_BINARY);
}

std::size_t FileBuffer::ReadSome(char* to, std::size_t size) {
  if (console_) {
    // Whole lines come from the console; a read hands on as much of them as fits.
    while (typed_.empty() && !typed_end_) {
      typed_end_ = !ReadTyped(Handle(fd_), input_charset_, typed_, error_);
      if (error_ != 0) throw std::ios_base::failure("read failed");
    }
    const std::size_t count = std::min(size, typed_.size());
    typed_.copy(to, count);
    typed_.erase(0, count);
    return count;
  }
  const int count = _read(fd_, to, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
  if (count >= 0) return static_cast<std::size_t>(count);
  error_ = errno;
  throw std::ios_base::failure("read failed");
}

std::optional<std::uint64_t> FileBuffer::FileOffset() const {
  if (gptr() != egptr() || GetFileType(Handle(fd_)) != FILE_TYPE_DISK) return std::nullopt;
  const __int64 offset = _lseeki64(fd_, 0, SEEK_CUR);
  if (offset < 0) return std::nullopt;
  return static_cast<std::uint64_t>(offset);
}

std::uint64_t FileBuffer::FileSize() const {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(Handle(fd_), &size)) {
    throw ReadError(EIO);
  }
  return static_cast<std::uint64_t>(size.QuadPart);
}

std::size_t FileBuffer::ReadAt(std::uint64_t offset, char* to, std::size_t size) const {
  std::size_t done = 0;
  while (done < size) {
    OVERLAPPED at = {};
    // The 64-bit offset goes in as two halves: 5 GiB, 0x140000000, becomes Offset 0x40000000 and
    // OffsetHigh 1. It is set anew each turn, as done has grown.
    at.Offset = static_cast<DWORD>(offset + done);
    at.OffsetHigh = static_cast<DWORD>((offset + done) >> 32);
    DWORD count = 0;
    // ReadFile takes a DWORD count, so a larger request is split into turns of at most 1 GiB.
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(size - done, 1u << 30));
    if (!ReadFile(Handle(fd_), to + done, wanted, &count, &at)) {
      // At or past the end of the file, a read with an explicit offset may fail with this code
      // instead of giving 0 bytes. Both end the loop, and the caller gets a count below size.
      if (GetLastError() == ERROR_HANDLE_EOF) break;
      throw ReadError(EIO);
    }
    if (count == 0) break;
    done += count;
  }
  return done;
}

void FileBuffer::Seek(std::uint64_t offset) {
  if (_lseeki64(fd_, static_cast<__int64>(offset), SEEK_SET) < 0) {
    throw ReadError(errno);
  }
}

std::streamsize FileBuffer::showmanyc() {
  const HANDLE handle = Handle(fd_);
  switch (GetFileType(handle)) {
    case FILE_TYPE_PIPE: {
      DWORD pending = 0;
      if (PeekNamedPipe(handle, nullptr, 0, nullptr, &pending, nullptr) && pending > 0) {
        return static_cast<std::streamsize>(pending);
      }
      return 0;
    }
    case FILE_TYPE_DISK: {
      LARGE_INTEGER size;
      LARGE_INTEGER at;
      const LARGE_INTEGER none = {};
      // Moving by zero from the current position changes nothing but reports where the handle
      // stands.
      if (GetFileSizeEx(handle, &size) && SetFilePointerEx(handle, none, &at, FILE_CURRENT) &&
          size.QuadPart > at.QuadPart) {
        const LONGLONG left = size.QuadPart - at.QuadPart;
        return static_cast<std::streamsize>(left > INT_MAX ? INT_MAX : left);
      }
      return 0;
    }
    default:
      // A console, where a read waits for the user.
      return 0;
  }
}

std::streamsize FileBuffer::xsputn(const char* bytes, std::streamsize count) {
  if (console_) {
    if (count <= 0) return 0;
    if (count > INT_MAX) count = INT_MAX;
    // Writes end on whole results, so no character is cut between two calls.
    const UINT code_page = charset_ == text::Charset::kUtf8 ? CP_UTF8 : 936;
    const int size = static_cast<int>(count);
    // The first conversion only measures, so that the second fills a string of exactly the right
    // length.
    const int wide_size = MultiByteToWideChar(code_page, 0, bytes, size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wide_size), L'\0');
    MultiByteToWideChar(code_page, 0, bytes, size, wide.data(), wide_size);
    DWORD written = 0;
    if (wide_size > 0 && !WriteConsoleW(Handle(fd_), wide.data(), static_cast<DWORD>(wide_size),
                                        &written, nullptr)) {
      error_ = EIO;
      return 0;
    }
    // The caller counts bytes, so the result is the bytes taken, not the UTF-16 units in written:
    // three bytes of UTF-8 may be a single unit.
    return count;
  }
  std::streamsize written = 0;
  while (written < count) {
    const std::streamsize left = count - written;
    const int result =
        _write(fd_, bytes + written, static_cast<unsigned>(left > INT_MAX ? INT_MAX : left));
    if (result <= 0) {
      error_ = result < 0 ? errno : EIO;
      break;
    }
    written += result;
  }
  return written;
}

}  // namespace movaro::tool
