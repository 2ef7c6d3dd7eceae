#include "programs/movaro/file_buffer.h"

#include <algorithm>
#include <cstring>

namespace movaro::tool {

FileBuffer::int_type FileBuffer::underflow() {
  const std::size_t count = ReadSome(input_.data(), input_.size());
  if (count == 0) return traits_type::eof();
  setg(input_.data(), input_.data(), input_.data() + count);
  return traits_type::to_int_type(input_[0]);
}

std::streamsize FileBuffer::xsgetn(char* bytes, std::streamsize count) {
  const std::streamsize held = std::min<std::streamsize>(egptr() - gptr(), count);
  if (held > 0) {
    std::memcpy(bytes, gptr(), static_cast<std::size_t>(held));
    setg(eback(), gptr() + held, egptr());
  }
  std::streamsize done = held;
  // With a block of 65536 bytes, a rest of 100 goes through underflow, one of 70000 straight to
  // the caller.
  if (count - done < static_cast<std::streamsize>(input_.size())) {
    return done + std::streambuf::xsgetn(bytes + done, count - done);
  }
  // One read may bring less than asked, as from a pipe, so it repeats.
  while (done < count) {
    const std::size_t came = ReadSome(bytes + done, static_cast<std::size_t>(count - done));
    if (came == 0) break;
    done += static_cast<std::streamsize>(came);
  }
  return done;
}

FileBuffer::int_type FileBuffer::overflow(int_type c) {
  // eof carries no byte and there is no held output to flush, so this succeeds.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char byte = traits_type::to_char_type(c);
  return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

std::string ErrorDetail(const FileBuffer* file) {
  if (file == nullptr || file->error() == 0) return "";
  return std::string(": ") + std::strerror(file->error());
}

}  // namespace movaro::tool
