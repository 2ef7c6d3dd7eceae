// The stream buffer over the standard descriptors that the tool reads and writes through.
#ifndef MOVARO_PROGRAMS_MOVARO_FILE_BUFFER_H_
#define MOVARO_PROGRAMS_MOVARO_FILE_BUFFER_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <ios>
#include <optional>
#include <streambuf>
#include <string>
#include <system_error>

#include "text/encoding.h"

namespace movaro::tool {

// A read of the input that failed, with the system's error.
class ReadError : public std::system_error {
 public:
  explicit ReadError(int error) : std::system_error(error, std::generic_category(), "read error") {}
};

// A stream buffer over an open file descriptor that remembers why a read or write failed.
// Reading is buffered; writes go straight to the descriptor, since the tool writes whole
// results, which never cut a character. A Windows console gets what is written as UTF-16, so
// that it shows the characters whatever its code page, and is read as UTF-16, so that what is
// typed arrives whole whatever its input code page; files and pipes get and give the bytes. A
// failed read throws out of the buffer, which a stream turns into its bad state, so that an error
// is told apart from the end of the input.
class FileBuffer : public std::streambuf {
 public:
  // Reads from and writes to `fd`, which stays open afterwards; on Windows in binary mode.
  explicit FileBuffer(int fd);

  // Tells the charset of what is written, which a Windows console needs; UTF-8 until told.
  void set_charset(text::Charset charset) { charset_ = charset; }

  // Tells the charset in which the lines typed at a Windows console are handed on, whatever
  // the console's input code page; UTF-8 until told. Files and pipes give their bytes.
  void set_input_charset(text::Charset charset) { input_charset_ = charset; }

  // Returns the errno of the failed read or write, 0 when none failed.
  int error() const { return error_; }

  // Keeps `failure`'s error as that of a failed read, as a read through the buffer would: for
  // the reads of ReadAt, which may run on any thread and keep nothing.
  void RecordReadError(const ReadError& failure) { error_ = failure.code().value(); }

  // Returns where the next read of the descriptor begins when it is a regular file, which can
  // be read at any offset, and nothing has been read through the buffer; nothing otherwise
  // (pipes, terminals, consoles).
  std::optional<std::uint64_t> FileOffset() const;

  // Returns the size of the regular file now; throws ReadError when the system cannot tell.
  std::uint64_t FileSize() const;

  // Reads at most `size` bytes at `offset` of the regular file into `to`, fewer only at the end
  // of the file; many threads may read at once. Throws ReadError when a read fails. On Windows
  // it moves the descriptor's position, which Seek sets again.
  std::size_t ReadAt(std::uint64_t offset, char* to, std::size_t size) const;

  // Makes the next read of the descriptor begin at `offset` of the regular file; throws
  // ReadError when it cannot.
  void Seek(std::uint64_t offset);

 protected:
  // Reads the next buffer-full of input; throws std::ios_base::failure when the read fails.
  int_type underflow() override;
  // Reads `count` bytes into `bytes`, fewer at the end of the input: those held first, then a
  // rest of a buffer or more straight from the descriptor, without a copy through the buffer.
  // Throws as underflow does.
  std::streamsize xsgetn(char* bytes, std::streamsize count) override;
  // Returns how many bytes a read would bring at once, as far as the system tells: those left
  // in a regular file or waiting in a pipe; 0 when a read would wait.
  std::streamsize showmanyc() override;
  // Writes count bytes; returns how many were written before a write failed.
  std::streamsize xsputn(const char* bytes, std::streamsize count) override;
  // Writes one byte; returns eof when the write failed.
  int_type overflow(int_type c) override;

 private:
  // Reads at most `size` bytes into `to` with one read of the descriptor; returns how many
  // came, 0 at the end of the input. Throws std::ios_base::failure when the read fails.
  std::size_t ReadSome(char* to, std::size_t size);

  int fd_;
  int error_ = 0;
  text::Charset charset_ = text::Charset::kUtf8;
  // Whether `fd_` is a Windows console; never elsewhere.
  bool console_ = false;
  // The charset in which what is typed at a Windows console is handed on.
  text::Charset input_charset_ = text::Charset::kUtf8;
  // Text typed at a Windows console, in `input_charset_`, that a read has not handed on yet.
  std::string typed_;
  // Whether the user ended the console's input with Ctrl-Z.
  bool typed_end_ = false;
  std::array<char, 1 << 16> input_;
};

// Returns ": " and the system's text for the error of `file` when it failed, otherwise (also
// for null) the empty text; for messages such as "write error: Broken pipe".
std::string ErrorDetail(const FileBuffer* file);

}  // namespace movaro::tool

#endif  // MOVARO_PROGRAMS_MOVARO_FILE_BUFFER_H_
